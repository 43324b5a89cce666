/*
 * Runs whole scripts against a small scene in a test world and checks the exit code and the
 * message that come out. A script is parsed, then its commands act on the active scene, the
 * preferences and the log, with the runner calling back for each frame it wants to pass. In these
 * tests 0 means that the script passed, 1 that a command failed while running, and 2 that the
 * script could not be read or parsed. The world outlives a single script, so a test may load the
 * scene with one and examine it with the next.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationRunner.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace pf;

namespace {

// Counts its frames and leaves traces a script can check.
struct Probe : Script {
  // Shared by all instances and kept between tests, so SetUp has to put it back to zero.
  static inline int updates = 0;
  void start() override {
    PlayerPrefs::setInt("Started", 1);
    Log::info("probe started");
  }
  void update() override { ++updates; }
};

// A scene with a bit of everything the expectations read.
void buildFixture() {
  // Holder has neither a sprite renderer nor a UI image, which the failing alpha case relies on.
  auto holder = GameObject::create("Holder");
  holder->addComponent<Probe>();
  auto mover = GameObject::create("Mover", holder);
  // Local position (1, 2) under a holder that is moved to (10, 0) below gives the world position
  // (11, 2). "expect local" reads the first and "expect near" the second, so the two cannot be
  // mixed up unnoticed.
  mover->transform().setLocalPosition({1, 2, 0});
  mover->transform().setLocalScale({2, 3, 1});
  holder->transform().setPosition({10, 0, 0});
  mover->addComponent<SpriteRenderer>("sprites/shape_circle.svg", Vec2{1, 1}, Color{1, 1, 1, 0.5f});
  auto hidden = GameObject::create("Hidden", holder);
  hidden->setActive(false);
  // Inner is never switched off itself; it must count as inactive because its parent is.
  GameObject::create("Inner", hidden);
  auto sparks = GameObject::create("Sparks");
  sparks->addComponent<ParticleSystem>()->playOnAwake = true;
  // Nothing starts this source, so it serves as the one that is not playing.
  GameObject::create("Quiet")->addComponent<AudioSource>();
  auto slider = GameObject::create("Volume")->addComponent<Slider>();
  slider->setValue(0.25f);
  // The quotes in the text show that a script can match them with its \" escape.
  GameObject::create("Score")->addComponent<Text>("12 \"coins\"");
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Probe::updates = 0;
    SceneManager::registerScene("fixture", buildFixture);
    SceneManager::registerScene("empty", [] { GameObject::create("Nothing"); });
    // Lets a script ask for "Fixture" while the active scene is reported as "fixture".
    SceneManager::registerAlias("Fixture", "fixture");
  }
  // The time scale is global and would slow down or stop the tests that follow.
  void TearDown() override { Time::setTimeScale(1); }

  // Parses and runs a text as if it came from a file named t.play, the name that failure messages
  // start with. Each frame the runner asks for advances the world by one. A text that does not
  // parse throws from here instead of giving an outcome.
  AutomationOutcome play(std::string_view text) {
    AutomationRunner runner([this] { world.frames(1); }, ::testing::TempDir());
    return runner.run(parseAutomation(text, "t.play"));
  }

  TestWorld world;
};

TEST_F(Runner, AScriptWhoseExpectationsAllHoldPasses) {
  // A preference that was never set reads as 0 or as an empty text, depending on the type it is
  // compared with. Coins is stored as an int and still equals 30.0.
  AutomationOutcome out = play(R"(
scene Fixture
expect scene fixture
frames 2
expect active Mover yes
expect active Hidden no
expect active Inner no
expect near Mover 11 2
expect local Mover 1 2 0.001
expect scale Mover 2 3
expect alpha Mover 0.5
expect slider Volume 0.25
expect text Score "12 \"coins\""
expect playing Sparks yes
expect playing Quiet no
expect timescale 1
expect log "probe started"
expect pref Started 1
expect pref Started >= 1
expect pref Never 0
expect pref Never = ""
pref set Coins int 30
pref set Volume float 0.5
pref set Name text "Tom"
expect pref Coins > 29
expect pref Coins 30.0
expect pref Volume 0.5
expect pref Volume < 1
expect pref Name "Tom"
)");
  EXPECT_EQ(out.exitCode, 0) << out.message;
  EXPECT_EQ(PlayerPrefs::getInt("Coins"), 30);
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("Volume"), 0.5f);
}

TEST_F(Runner, FramesAndWaitRunThatManyFramesOnTheFixedClock) {
  // Loaded by a script of its own, so that frames spent on loading are not counted below.
  ASSERT_EQ(play("scene fixture").exitCode, 0);
  int before = Probe::updates;
  ASSERT_EQ(play("frames 7\nwait 0.5\nwait 0").exitCode, 0);
  // 7 frames, then half a second at 60 frames a second, which is 30, then none: 37.
  EXPECT_EQ(Probe::updates - before, 37);
}

// All cases run on the scene loaded once before the loop. The local case is off by 0.1, more than
// the default tolerance of 0.05, and the near case gives Mover's local position to show that the
// world position is meant.
TEST_F(Runner, AFailingCommandStopsTheScriptAndNamesItsLineTextAndWhatWasFound) {
  struct Case {
    const char* line;
    const char* found;
  } cases[] = {
      {"expect scene main", "the active scene is \"fixture\""},
      {"expect active Hidden yes", "it is not active"},
      {"expect active Mover no", "it is active"},
      {"expect near Mover 1 2", "found (11, 2)"},
      {"expect local Mover 1 2.1", "found (1, 2)"},
      {"expect scale Mover 2 2", "found (2, 3)"},
      {"expect alpha Mover 1", "found alpha 0.5"},
      {"expect alpha Holder 1", "\"Holder\" has no sprite renderer or UI image"},
      {"expect slider Volume 0.5", "found 0.25"},
      {"expect slider Mover 0.5", "\"Mover\" has no slider or scroll bar"},
      {"expect text Score \"12\"", "it shows \"12 \"coins\"\""},
      {"expect text Mover \"12\"", "\"Mover\" has no UI text"},
      {"expect playing Sparks no", "it is playing"},
      {"expect playing Quiet yes", "it is not playing"},
      {"expect playing Mover yes", "\"Mover\" has no audio source or particle effect"},
      {"expect timescale 0", "the time scale is 1"},
      {"expect log \"never written\"", "no log line contains it"},
      {"expect pref Started 2", "found 1"},
      {"expect pref Started < 1", "found 1"},
      {"expect pref Missing \"x\"", "found \"\""},
      {"expect pref Big 1000000", "found 1000001"},  // whole numbers compare exactly, however large
      {"expect near Nobody 0 0", "no object named \"Nobody\""},
      {"scene Nowhere", "scene \"Nowhere\" is not in the build"},
      {"up", "no pointer is held"},
      {"moveto 1 1", "no pointer is held (use down or drag first)"},
  };
  ASSERT_EQ(play("scene fixture").exitCode, 0);
  // One more than the case expects. Printed with six significant digits both numbers would read
  // 1e+06, so the message also shows that all digits are kept.
  PlayerPrefs::setInt("Big", 1000001);
  for (const Case& c : cases) {
    std::string text = std::string("frames 1\n# checks\n") + c.line + "\nexpect scene never-reached";
    AutomationOutcome out = play(text);
    EXPECT_EQ(out.exitCode, 1) << c.line;
    EXPECT_EQ(out.message, std::string("t.play:3: ") + c.line + ": " + c.found) << c.line;
  }
}

TEST_F(Runner, ANewSceneReplacesTheOldOneAndKeepsItsSurvivors) {
  ASSERT_EQ(play("scene fixture").exitCode, 0);
  // Sparks is a root object of the old scene; marked like this it must live on and keep playing,
  // while Mover goes with the rest.
  dontDestroyOnLoad(GameObject::find("Sparks"));
  AutomationOutcome out = play("scene empty\nexpect scene empty\nexpect active Nothing yes\nexpect playing Sparks yes\n"
                               "expect active Mover yes");
  EXPECT_EQ(out.exitCode, 1);
  EXPECT_EQ(out.message, "t.play:5: expect active Mover yes: no object named \"Mover\"");
}

TEST_F(Runner, AScriptFileThatCannotBeParsedIsRefusedBeforeAnythingRuns) {
  std::string path = ::testing::TempDir() + "bad.play";
  FILE* f = std::fopen(path.c_str(), "w");
  // The first line is valid and the second is not, as its text lacks quotes. That shows the whole
  // file is parsed before a command runs.
  std::fputs("scene fixture\nexpect text Score 3\n", f);
  std::fclose(f);
  AutomationRunner runner([this] { world.frames(1); });
  AutomationOutcome out = runner.runFile(path);
  EXPECT_EQ(out.exitCode, 2);
  EXPECT_EQ(out.message, path + ":2: TEXT must be in double quotes");
  EXPECT_EQ(world.engine().activeScene(), "");  // the valid first line did not run
  EXPECT_EQ(runner.runFile(path + ".missing").exitCode, 2);
}

// Editors on some systems start a file with a byte order mark and end its lines with \r\n.
TEST_F(Runner, AScriptSavedWithAByteOrderMarkAndCrLfRuns) {
  std::string path = ::testing::TempDir() + "bom.play";
  FILE* f = std::fopen(path.c_str(), "w");
  // The three bytes are the UTF-8 byte order mark. Left in place they would become part of the
  // first word, and "scene" would be an unknown command.
  std::fputs("\xef\xbb\xbfscene fixture\r\nexpect text Score \"12 \\\"coins\\\"\"\r\n", f);
  std::fclose(f);
  AutomationOutcome out = AutomationRunner([this] { world.frames(1); }).runFile(path);
  EXPECT_EQ(out.exitCode, 0) << out.message;
}

// A mistyped path must not pass as an empty script, nor an endless one exhaust memory.
TEST_F(Runner, AScriptThatIsAFolderOrEndlessIsRefused) {
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {::testing::TempDir(), "is a folder"},
      {"/dev/zero", "is larger than"},
  };
  AutomationRunner runner([this] { world.frames(1); });
  for (const Case& c : cases) {
    AutomationOutcome out = runner.runFile(c.path);
    EXPECT_EQ(out.exitCode, 2) << c.path;
    EXPECT_NE(out.message.find(c.reason), std::string::npos) << out.message;
  }
}

}  // namespace
