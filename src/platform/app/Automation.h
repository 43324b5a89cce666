#pragma once
// Automation scripts: one command a line, `#` starts a comment, texts in double quotes with \" and
// \\ escapes. A script is parsed whole before it runs, so a typo on line 40 is refused at once
// instead of after a minute of play.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/AutomationPath.h"

namespace pf {

enum class CommandKind {
  Scene, Frames, Tap, Tap2, Down, Up, Drag, MoveTo, Key, PrefSet,
  ExpectPref, ExpectScene, ExpectActive, ExpectNear, ExpectLocal, ExpectScale, ExpectAlpha,
  ExpectSlider, ExpectText, ExpectPlaying, ExpectTimescale, ExpectLog, Screenshot
};

enum class Compare { Equal, Less, LessEqual, Greater, GreaterEqual };
enum class PrefType { Int, Float, Text };

struct Command {
  CommandKind kind = CommandKind::Frames;
  int line = 0;
  std::string source;  // the line as written, without its comment
  ObjectPath path;
  std::string word;    // scene name, key name, pref key, file name or expected text
  PrefType prefType = PrefType::Int;
  std::string value;   // pref value as written (numbers are checked when parsed)
  Compare compare = Compare::Equal;
  float x = 0, y = 0;
  float tolerance = 0;
  int frames = 1;      // frames to run, or over how many frames a move or key hold lasts
  bool yes = true;
};

struct AutomationScript {
  std::string name;  // file name, for messages
  std::vector<Command> commands;
};

struct AutomationParseError : std::runtime_error {
  AutomationParseError(int line, const std::string& reason);
  int line;
  std::string reason;
};

// A script is written by hand: far below these, and a file above them is not a script.
constexpr size_t kMaxScriptBytes = 1u << 20;
constexpr int kMaxScriptLines = 20000;

// Throws AutomationParseError naming the first bad line.
AutomationScript parseAutomation(std::string_view text, std::string name = "script");

// Frames that `seconds` of game time take on the fixed 1/60 s clock.
int framesFor(float seconds);

}  // namespace pf
