// How the program ends when what it is given cannot be used: a clear message and an exit code that
// a test run can trust.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace pf;
using test_support::TempDir;
using test_support::writeFile;
namespace fs = std::filesystem;

namespace {

struct Ended {
  int code;
  std::string err;
};

// Puts a program name in front, as argv[0] is by convention the name and not an argument. The
// pointers are taken after the insert because inserting may move the strings; args then stays
// alive until the run has ended.
Ended runApp(std::vector<std::string> args) {
  args.insert(args.begin(), "app");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  int code = App::run(int(argv.size()), argv.data());
  return {code, ::testing::internal::GetCapturedStderr()};
}

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
  std::string name;
  // Empty when the variable was not set, which differs from being set to an empty text: the
  // destructor then unsets it again.
  std::optional<std::string> old;
  // A null value removes the variable for as long as the object lives. The old value is copied
  // first, because setenv may invalidate the pointer that getenv returned.
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
  ~ScopedEnv() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

class AppExit : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }
  TempDir dir;
};

TEST_F(AppExit, AScriptConfigurationOrSceneThatCannotBeUsedExitsTwoSayingWhy) {
  // A good script, so the case that pairs it with an unknown scene can fail on the scene alone.
  writeFile(dir / "t.play", "frames 2\n");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--play", dir.path.string()}, "is a folder"},
      {{"--config", dir.path.string()}, "is a folder"},
      {{"--play", "/dev/zero"}, "is larger than"},
      {{"--play", (dir / "missing.play").string()}, "No such file"},
      {{"--scene", "nowhere", "--frames", "2"}, "scene \"nowhere\" is not in the build"},
      // A script would otherwise run in no scene at all, its first line failing for another reason.
      {{"--scene", "nowhere", "--play", (dir / "t.play").string()}, "scene \"nowhere\" is not in the build"},
  };
  for (Case& c : cases) {
    // ":memory:" is SQLite's name for a database held in memory. After this insert args[2] exists
    // even in the cases that give two arguments.
    c.args.insert(c.args.end(), {"--headless", "--prefs", ":memory:"});
    Ended run = runApp(c.args);
    EXPECT_EQ(run.code, 2) << c.args[1] << " " << c.args[2];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// A file or an argument may hold anything; what the terminal gets is one line it shows as is.
TEST_F(AppExit, BadBytesInAScriptOrAnArgumentAreShownEscaped) {
  writeFile(dir / "escape.play", "fly\x1b[2J\xff\n");
  // The length of 9 is given because a plain C string would end at the leading NUL: one NUL, a
  // space, six letters and a newline.
  writeFile(dir / "nul.play", std::string("\0 frames\n", 9));
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--play", (dir / "escape.play").string()}, "escape.play:1: unknown command \"fly\\x1b[2J\\xff\"\n"},
      {{"--play", (dir / "nul.play").string()}, "nul.play:1: unknown command \"\\x00\"\n"},
      {{"--fly\x1b]0;title\x07"}, "unknown argument \"--fly\\x1b]0;title\\x07\"\n"},
  };
  for (Case& c : cases) {
    c.args.insert(c.args.end(), {"--headless", "--prefs", ":memory:"});
    Ended run = runApp(c.args);
    EXPECT_EQ(run.code, 2) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The length of 4 makes the NUL part of the searched set, next to escape, bell and 0xff.
    EXPECT_EQ(run.err.find_first_of(std::string("\x1b\x07\xff\0", 4)), std::string::npos) << run.err;
  }
}

TEST_F(AppExit, AScriptWhoseWritesTheLockedPreferenceFileNeverTookFailsNamingThem) {
  const fs::path prefs = dir / "prefs.sqlite3";
  writeFile(dir / "t.play", "pref set CointTotal int 5\npref set linkAd text \"x\"\nframes 2\n");
  // Without the lock the same script passes, so the failure below comes from the lock alone.
  ASSERT_EQ(runApp({"--headless", "--prefs", prefs.string(), "--play", (dir / "t.play").string()}).code, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
  // first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Ended run = runApp({"--headless", "--prefs", prefs.string(), "--play", (dir / "t.play").string()});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("these changes are lost: \"CointTotal\", \"linkAd\""), std::string::npos) << run.err;
}

TEST_F(AppExit, TheWindowedGameWithoutADisplaySaysToRunHeadlessAndExitsTwo) {
  if (fs::exists("/dev/dri")) GTEST_SKIP() << "a console display may be there";
  // Clearing WAYLAND_DISPLAY alone is not enough: the Wayland client library then falls back to a
  // default socket name inside XDG_RUNTIME_DIR. SDL_VIDEODRIVER goes too, as it could select a
  // driver that needs no display.
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
      runtime("XDG_RUNTIME_DIR", nullptr);
  SceneManager::registerScene("main", [] {});  // the scene is there: only the display is missing
  Ended run = runApp({"--prefs", ":memory:", "--frames", "1"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("./play"), std::string::npos) << run.err;
}

}  // namespace
