/*
 * Checks which links LinkOpener passes on and what it does with them. The opener is process-wide
 * and can be a function set by the test, a recorder that only logs, or the desktop's xdg-open,
 * which a script in a temporary directory replaces here. Links are checked before any of these is
 * used, and each test puts the default opener back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/LinkOpener.h"
#include "support/TempDir.h"

using namespace pf;

namespace {

TEST(LinkOpener, OpensOnlyHttpAndHttpsLinks) {
  std::vector<std::string> opened;
  LinkOpener::setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://play.example/store/apps/details?id=a.b", true},
               {"HTTP://example.org/x", true},
               {"market://details?id=a.b", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://", false},
               {"https:///path", false},
               {"https://example.org/a b", false},
               {"https://example.org/\n--help", false},
               {"", false}};
  for (auto c : cases) {
    Log::clear();
    EXPECT_EQ(LinkOpener::open(c.url), c.opens) << c.url;
    // Each refused link logs exactly one error, an opened one none.
    EXPECT_EQ(Log::errorCount(), c.opens ? 0u : 1u) << c.url;
  }
  EXPECT_EQ(opened.size(), 2u);
  // The function refers to the local list, so it must not stay set after the test.
  LinkOpener::setOpener(nullptr);
}

// A desktop opener that runs until it is let go (as some do until the browser closes): the game
// gets its answer while the opener still runs.
TEST(LinkOpener, NeverWaitsForTheDesktopOpener) {
  test_support::TempDir dir;
  const auto script = dir / "xdg-open";
  // The script notes its argument, waits for the file "release" for up to 200 * 0.05 = 10 s and
  // creates "done" as its last act.
  test_support::writeFile(script, "#!/bin/sh\necho \"$1\" > \"" + (dir / "asked").string() +
                                      "\"\nfor i in $(seq 200); do [ -e \"" + (dir / "release").string() +
                                      "\" ] && break; sleep 0.05; done\ntouch \"" + (dir / "done").string() + "\"\n");
  chmod(script.c_str(), 0755);
  // Copied into a string, since the pointer from getenv may not survive the setenv below.
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The directory goes in front so that this xdg-open is found first; the old path stays because
  // the script needs seq, sleep and touch.
  setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
  LinkOpener::setOpener(nullptr);
  EXPECT_TRUE(LinkOpener::open("https://example.org/more"));
  // Had open waited for the script, "done" would exist by now.
  EXPECT_FALSE(std::filesystem::exists(dir / "done"));
  test_support::writeFile(dir / "release", "");
  // Polls for up to 10 s. "asked" is written before "done", so it is complete when read.
  for (int i = 0; i < 200 && !std::filesystem::exists(dir / "done"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(test_support::readFile(dir / "asked"), "https://example.org/more\n");
  setenv("PATH", oldPath.c_str(), 1);
}

TEST(LinkOpener, RecordingWritesTheLinkToTheLogAndOpensNothing) {
  Log::clear();
  LinkOpener::recordOnly();
  EXPECT_TRUE(LinkOpener::open("https://example.org/rate"));
  EXPECT_TRUE(Log::contains("link not opened (recorded): https://example.org/rate"));
  // Recording does not loosen the check: a refused link is not recorded either.
  EXPECT_FALSE(LinkOpener::open("ftp://example.org/rate"));
  EXPECT_FALSE(Log::contains("recorded): ftp"));
  LinkOpener::setOpener(nullptr);
}

}  // namespace
