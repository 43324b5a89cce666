#include <gtest/gtest.h>

#include "platform/app/Automation.h"
#include "platform/app/AutomationDemo.h"

using namespace pf;

namespace {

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

}  // namespace
