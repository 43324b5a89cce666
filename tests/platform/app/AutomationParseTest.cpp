/*
 * Pins down the automation script language by feeding texts to parseAutomation and looking at the
 * commands or the error that come back; no command is run here. A good text gives a list of
 * commands, with times in seconds already turned into frames and each command carrying its line. A
 * bad one throws AutomationParseError, whose line and reason are checked apart from its full
 * message. The tests keep no state between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/app/Automation.h"

using namespace pf;
using namespace std::literals;

namespace {

// Parses a text that must hold a single command. The check is an EXPECT because an ASSERT cannot
// be used in a function that returns a value, so an empty result has to be answered with a default
// Command instead of reading past the end.
Command only(std::string_view text) {
  AutomationScript s = parseAutomation(text);
  EXPECT_EQ(s.commands.size(), 1u);
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(AutomationParse, EveryCommandOfTheLanguageParses) {
  const char* text = R"(# a comment line
scene Level0
frames 3
wait 0.5
tap Cars/#0/#3
down "Gas Pedal"
up
drag Tool 1.5 -2 1
moveto 3 4
key space 0.25
pref set CointTotal int 30
pref set Name text "Tom \"T\" \\ Jr"
expect pref CointTotal >= 30
expect scene selection
expect active /Canvas/Panel no
expect near LevelMusic(Clone) 0 0 0.1
expect local Wheel 1 2
expect scale Wheel 1 1
expect alpha Outline 0.5
expect slider Bar 0.25
expect text Score "12"   # trailing comment
expect playing Music yes
expect timescale 1
expect log "Rewarded ad loaded."
screenshot shots/level0.png
)";
  AutomationScript s = parseAutomation(text, "all.play");
  using K = CommandKind;
  std::vector<K> kinds;
  for (auto& c : s.commands) kinds.push_back(c.kind);
  // wait has no kind of its own: it becomes a Frames command, hence the two in a row.
  EXPECT_EQ(kinds, (std::vector<K>{K::Scene, K::Frames, K::Frames, K::Tap, K::Down, K::Up, K::Drag, K::MoveTo,
                                   K::Key, K::PrefSet, K::PrefSet, K::ExpectPref, K::ExpectScene, K::ExpectActive,
                                   K::ExpectNear, K::ExpectLocal, K::ExpectScale, K::ExpectAlpha, K::ExpectSlider,
                                   K::ExpectText, K::ExpectPlaying, K::ExpectTimescale, K::ExpectLog,
                                   K::Screenshot}));
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[2].frames, 30);  // wait 0.5 at 60 frames a second
  EXPECT_EQ(s.commands[4].path.steps[0].name, "Gas Pedal");
  // drag and key give their time in seconds as well: 1 second is 60 frames, and 0.25 seconds are
  // 15.
  EXPECT_EQ(s.commands[6].frames, 60);
  EXPECT_EQ(s.commands[8].frames, 15);
  EXPECT_EQ(s.commands[10].value, "Tom \"T\" \\ Jr");
  EXPECT_EQ(s.commands[11].compare, Compare::GreaterEqual);
  EXPECT_FALSE(s.commands[13].yes);
  // The leading slash of /Canvas/Panel is what makes the path rooted.
  EXPECT_TRUE(s.commands[13].path.rooted);
  EXPECT_FLOAT_EQ(s.commands[14].tolerance, 0.1f);
  // The line gives no tolerance, so this is the default; the one before it asked for 0.1.
  EXPECT_FLOAT_EQ(s.commands[15].tolerance, 0.05f);
  EXPECT_EQ(s.commands[19].word, "12");
  // The source keeps the quotes as written but drops the trailing comment and the spaces before
  // it.
  EXPECT_EQ(s.commands[19].source, "expect text Score \"12\"");
}

// Digits alone give an Int, a decimal point or an exponent gives a Float, and quotes or any other
// word give a Text. An operator inside quotes is a value: in the case with "<=" the comparison is
// still Equal.
TEST(AutomationParse, ExpectedPrefValuesTakeTheirTypeFromHowTheyAreWritten) {
  struct Case {
    const char* line;
    PrefType type;
    Compare compare;
  } cases[] = {
      {"expect pref K 3", PrefType::Int, Compare::Equal},
      {"expect pref K < -3", PrefType::Int, Compare::Less},
      {"expect pref K 0.5", PrefType::Float, Compare::Equal},
      {"expect pref K > 1e-3", PrefType::Float, Compare::Greater},
      {"expect pref K \"3\"", PrefType::Text, Compare::Equal},
      {"expect pref K = \"<=\"", PrefType::Text, Compare::Equal},
      {"expect pref K word", PrefType::Text, Compare::Equal},
  };
  for (const Case& c : cases) {
    Command cmd = only(c.line);
    EXPECT_EQ(cmd.prefType, c.type) << c.line;
    EXPECT_EQ(cmd.compare, c.compare) << c.line;
  }
}

TEST(AutomationParse, HashStartsACommentOnlyAtTheStartOfAWord) {
  Command c = only("tap Cars/#0/#3 # not part of the path");
  ASSERT_EQ(c.path.steps.size(), 3u);
  EXPECT_EQ(c.path.steps[1].index, 0);
  EXPECT_EQ(c.path.steps[2].index, 3);
  // Inside quotes a # is kept even at the start of a word, as both of them are here.
  EXPECT_EQ(only("expect log \"#1 # done\"").word, "#1 # done");
  EXPECT_TRUE(parseAutomation("  # only a comment\n\n\r\n").commands.empty());
}

TEST(AutomationParse, BadLinesAreRefusedWithTheirNumberAndReason) {
  struct Case {
    // A string_view, so that the cases with the sv suffix keep their length; built from a plain
    // literal, the text would end at its NUL and the bytes after it would never be parsed.
    std::string_view text;
    int line;
    const char* reason;
  } cases[] = {
      {"frames 1\nfly Truck", 2, "unknown command \"fly\""},
      {"tap", 1, "tap needs a PATH"},
      {"\n\nexpect text Score 12", 3, "TEXT must be in double quotes"},
      {"expect log \"open", 1, "closing quote"},
      {"expect log \"a\\nb\"", 1, "unknown escape"},
      {"expect log \"a\"b", 1, "followed by a space"},
      {"frames -1", 1, "whole number"},
      {"frames 2.5", 1, "whole number"},
      {"wait", 1, "wait needs SECONDS"},
      {"wait -1", 1, "must not be negative"},
      {"wait 1e30", 1, "at most"},
      {"wait nan", 1, "must be a number"},
      {"drag Tool 1", 1, "drag needs Y"},
      {"expect near Tool 1 2 -0.1", 1, "tolerance must not be negative"},
      {"expect active Tool maybe", 1, "yes or no"},
      {"expect pref K > \"a\"", 1, "texts compare only with ="},
      {"expect pref K ~ 3", 1, "unknown comparison"},
      {"expect pref K >=", 1, "a VALUE must follow \">=\""},
      {"expect colour Tool 1", 1, "unknown expectation \"colour\""},
      {"expect scene", 1, "expect scene needs a scene NAME"},
      {"pref set K int 3.5", 1, "32-bit whole number"},
      {"pref set K int 99999999999", 1, "32-bit whole number"},
      {"pref set K float abc", 1, "not a number"},
      {"pref set K bool 1", 1, "int, float or text"},
      {"pref get K", 1, "pref takes set"},
      {"key escape", 1, "unknown key"},
      {"tap A//B", 1, "empty step"},
      {"tap \"#0\"", 1, "cannot start with a child index"},
      {"tap #0", 1, "tap needs a PATH"},  // a word starting with # is a comment
      {"tap A/#99999999999999999999", 1, "too large"},
      {"up now", 1, "unexpected \"now\" after up"},
      {"screenshot /tmp/x.png", 1, "relative path"},
      {"screenshot ../x.png", 1, "\"..\""},
      {"screenshot a/../../x.png", 1, "\"..\""},
      {"screenshot notes.txt", 1, "end in .png"},
      {"frames 2147483647", 1, "at most 60000000"},
      // A NUL would cut the name where the file system or a lookup reads it.
      {"screenshot victim.txt\0.png"sv, 1, "control characters"},
      {"tap Mo\0ver"sv, 1, "control characters"},
      {"expect active \"A/\x1b[2J\" yes", 1, "control characters"},
      {"scene ma\x01in", 1, "control characters"},
      {"expect scene main\x7f", 1, "control characters"},
      {"pref set \"K\x02\" int 1", 1, "control characters"},
      {"expect pref K\x02 1", 1, "control characters"},
  };
  for (const Case& c : cases) {
    try {
      parseAutomation(c.text);
      // Reached only when nothing was thrown, as the call above must not return.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AutomationParseError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << " -> " << e.reason;
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(AutomationParse, AScriptIsBoundedInLinesAndBytes) {
  std::string longest(kMaxScriptLines - 1, '\n');
  EXPECT_EQ(parseAutomation(longest + "frames 1").commands.at(0).line, kMaxScriptLines);
  struct Case {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {longest + "\nframes 1", kMaxScriptLines + 1, "at most 20000 lines"},
      {std::string(kMaxScriptBytes + 1, '#'), 1, "bytes"},
  };
  for (const Case& c : cases) {
    try {
      parseAutomation(c.text);
      // Prints the size and not the text, which would flood the test output.
      ADD_FAILURE() << "accepted " << c.text.size() << " bytes";
    } catch (const AutomationParseError& e) {
      EXPECT_EQ(e.line, c.line);
      EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    }
  }
}

// A move or a key hold of zero seconds is raised to one frame, and a key without a time gets one
// as well. A wait of zero stays at zero.
TEST(AutomationParse, MovesAndKeyHoldsLastAtLeastOneFrame) {
  EXPECT_EQ(only("key space").frames, 1);
  EXPECT_EQ(only("key left 0").frames, 1);
  EXPECT_EQ(only("moveto 1 1 0").frames, 1);
  EXPECT_EQ(only("wait 0").frames, 0);
}

}  // namespace
