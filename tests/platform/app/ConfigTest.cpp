/*
 * Exercises the key = value settings, which are held in one global store that is filled from text,
 * from a file or by a direct call. Bad lines and unreadable files do not throw: they leave a
 * message in the log, which the tests search.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/app/Config.h"
#include "platform/core/Log.h"

using namespace pf;

namespace {

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both stores are global, so values or messages of an earlier test would otherwise be found
    // here.
    Config::clear();
    Log::clear();
  }
  void TearDown() override { Config::clear(); }
};

TEST_F(ConfigFile, KeepsEveryKeyTrimsValuesAndSkipsMalformedLinesWithTheirNumber) {
  Config::parse(
      "# store links\n"
      "store.rateus = https://example.org/details?id=a=b\r\n"
      "\n"
      "no equals sign here\n"
      "  feed.url=http://feed.example/x.xml  \n"
      "= value without key\n"
      "future.setting = 7\n"
      "empty =\n",
      "game.cfg");
  // The line is split at its first equals sign; later ones belong to the value.
  EXPECT_EQ(Config::get("store.rateus"), "https://example.org/details?id=a=b");
  EXPECT_EQ(Config::get("feed.url"), "http://feed.example/x.xml");
  EXPECT_EQ(Config::get("future.setting"), "7");
  EXPECT_EQ(Config::get("empty", "fallback"), "");
  EXPECT_EQ(Config::get("absent", "fallback"), "fallback");
  EXPECT_TRUE(Log::contains("game.cfg:4:"));
  EXPECT_TRUE(Log::contains("game.cfg:6:"));
  EXPECT_FALSE(Log::contains("game.cfg:8:"));
}

TEST_F(ConfigFile, LaterValuesWinAndAMissingFileIsReported) {
  Config::set("feed.url", "http://old");
  std::string path = ::testing::TempDir() + "config_test.cfg";
  std::ofstream(path) << "feed.url = http://new\n";
  EXPECT_TRUE(Config::load(path));
  EXPECT_EQ(Config::get("feed.url"), "http://new");
  std::remove(path.c_str());
  EXPECT_FALSE(Config::load(path));
  EXPECT_TRUE(Log::contains(path));
  // The failed load above must leave the earlier values alone.
  EXPECT_EQ(Config::get("feed.url"), "http://new");
}

TEST_F(ConfigFile, AByteOrderMarkAtTheStartIsNoPartOfTheFirstKey) {
  std::string path = ::testing::TempDir() + "config_bom.cfg";
  // The literal is split because f is a hex digit: written in one piece, \xbf would take in the f
  // of "feed" and no longer be one byte.
  std::ofstream(path) << "\xef\xbb\xbf" "feed.url = http://feed.example/x.xml\r\n";
  EXPECT_TRUE(Config::load(path));
  EXPECT_EQ(Config::get("feed.url"), "http://feed.example/x.xml");
  std::remove(path.c_str());
}

TEST_F(ConfigFile, AFolderOrAnEndlessFileIsReportedAsUnreadable) {
  EXPECT_FALSE(Config::load(::testing::TempDir()));
  EXPECT_TRUE(Log::contains("is a folder"));
  EXPECT_FALSE(Config::load("/dev/zero"));
  EXPECT_TRUE(Log::contains("is larger than"));
}

}  // namespace
