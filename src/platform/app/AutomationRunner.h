#pragma once
// Plays a parsed automation script on the fixed clock, one command at a time across frames.
#include <functional>
#include <string>
#include <string_view>

#include "platform/app/Automation.h"
#include "platform/core/Math.h"

namespace pf {

struct AutomationOutcome {
  int exitCode = 0;     // 0: every expectation held; 1: a command failed; 2: the script was refused
  std::string message;  // "<script>:<line>: <command>: <what was found>" when it did not pass
};

// Writes the current frame as a PNG of the output size; false (and logged) when it cannot.
bool writeScreenshot(const std::string& path);

class AutomationRunner {
 public:
  // `runFrame` runs one 1/60 s frame of the engine (and shows it, in a window). Screenshots named by
  // the script are written below `outputDir`.
  AutomationRunner(std::function<void()> runFrame, std::string outputDir = ".");

  AutomationOutcome run(const AutomationScript& script);
  // Parses and runs a script named `name` in messages; one that cannot be parsed exits 2.
  AutomationOutcome runText(std::string_view text, const std::string& name);
  // Reads, parses and runs a script file; a file that cannot be read or parsed exits 2.
  AutomationOutcome runFile(const std::string& path);

 private:
  void execute(const Command& c);
  void frames(int n);
  void loadScene(const std::string& name);
  void press(const Command& c);
  void moveTo(Vec3 world, int frames);
  void release();
  void tapSecondFinger(const Command& c);
  void holdKey(const std::string& name, int frames);
  void setPref(const Command& c);
  void expectPref(const Command& c);
  void expectScene(const std::string& name);
  void expectVector(const Command& c);
  void expectAlpha(const Command& c);
  void expectSlider(const Command& c);
  void expectText(const Command& c);
  void expectPlaying(const Command& c);
  void expectTimescale(const Command& c);
  void expectLog(const std::string& text);
  void screenshot(const std::string& file);

  std::function<void()> runFrame_;
  std::string outputDir_;
  bool held_ = false;
  Vec2 pointer_{};  // screen position of the pointer
};

}  // namespace pf
