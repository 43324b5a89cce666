/*
 * Checks the automation script that the demo writes for a list of scenes, and how a run ends when
 * a game's own demo script is faulty. The generated text goes through parseAutomation, so it is
 * judged by the commands it yields and not by its wording.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/app/Automation.h"
#include "platform/app/AutomationDemo.h"
#include "support/TempDir.h"

using namespace pf;

namespace {

// The third name holds a quote, a backslash, braces and a slash. It must come back unchanged as a
// scene, which needs correct quoting, but in the file name each of these characters, like the
// space in "Level 0", becomes an underscore. The number in front counts from 00 for the opening
// picture.
TEST(Demo, VisitsEverySceneAndPicturesItUnderAPlainFileName) {
  AutomationScript s = parseAutomation(demoScript({"main", "Level 0", "odd\"name\\{FILE}/x"}), "demo");
  std::vector<std::string> scenes, shots;
  for (auto& c : s.commands) {
    if (c.kind == CommandKind::Scene) scenes.push_back(c.word);
    if (c.kind == CommandKind::Screenshot) shots.push_back(c.word);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"main", "Level 0", "odd\"name\\{FILE}/x"}));
  EXPECT_EQ(shots, (std::vector<std::string>{"00-start.png", "01-main.png", "02-Level_0.png", "03-odd_name__FILE__x.png"}));
}

TEST(Demo, ABuildWithoutScenesStillTakesAPicture) {
  AutomationScript s = parseAutomation(demoScript({}), "demo");
  ASSERT_FALSE(s.commands.empty());
  EXPECT_EQ(s.commands.back().kind, CommandKind::Screenshot);
}

// A game's own demo with a typo is refused like a script file: the run ends with the line, it
// does not crash.
TEST(Demo, AGameDemoThatCannotBeParsedIsRefusedWithItsLine) {
  test_support::TempDir dir{"broken-demo"};
  std::string folder = (dir.path / "shots").string();
  std::vector<std::string> args{"game", "--demo", folder};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // The script stays set for the whole process, so it is replaced again right after the run.
  setDemoScript("frames 1\nfly away\n");
  testing::internal::CaptureStderr();
  int code = App::run(int(argv.size()), argv.data());
  std::string printed = testing::internal::GetCapturedStderr();
  setDemoScript("");
  EXPECT_EQ(code, 2);
  EXPECT_NE(printed.find("demo:2: unknown command \"fly\""), std::string::npos) << printed;
}

}  // namespace
