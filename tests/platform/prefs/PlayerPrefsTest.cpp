// The facade scripts call, and how the program and the test world install its store.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "platform/app/App.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

using namespace pf;

namespace {

class PlayerPrefsFacade : public ::testing::Test {
 protected:
  // The store is shared by the whole process, so each test drops its own; otherwise the next one
  // could find its values.
  void TearDown() override { PlayerPrefs::install(nullptr); }
};

TEST_F(PlayerPrefsFacade, ReadsAndWritesTheInstalledStore) {
  auto first = std::make_unique<MemoryPrefStore>();
  // install takes ownership, so this pointer is kept to look into the store directly and is used
  // only until the next install.
  MemoryPrefStore* firstRaw = first.get();
  PlayerPrefs::install(std::move(first));
  PlayerPrefs::setInt("CointTotal", 3);
  PlayerPrefs::setFloat("MusicVolume", 0.5f);
  PlayerPrefs::setString("linkAd", "https://example.com");
  EXPECT_EQ(firstRaw->getInt("CointTotal"), 3);
  EXPECT_EQ(PlayerPrefs::getFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::getString("linkAd"), "https://example.com");

  PlayerPrefs::install(std::make_unique<MemoryPrefStore>());
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 0);
  PlayerPrefs::install(nullptr);  // nothing installed: an empty in-memory store
  EXPECT_EQ(PlayerPrefs::getString("linkAd"), "");
  PlayerPrefs::setInt("CointTotal", 1);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 1);
}

TEST_F(PlayerPrefsFacade, EachTestWorldStartsWithEmptyPreferences) {
  {
    TestWorld world;
    PlayerPrefs::setInt("TruckNumber", 4);
  }
  TestWorld world;
  EXPECT_EQ(PlayerPrefs::getInt("TruckNumber"), 0);
}

TEST_F(PlayerPrefsFacade, TheProgramOpensItsPreferenceFileBeforeTheFirstSceneIsBuilt) {
  test_support::TempDir dir;
  const std::string file = (dir / "prefs.sqlite3").string();
  // The temporary store is gone at the end of the statement, so the file is closed before the
  // program opens it.
  SqlitePrefStore::open(file).store->setInt("CointTotal", 150);

  // -1 tells a scene that was never built from one that read a missing key as 0.
  int seen = -1;
  SceneManager::registerScene("PrefsProbe", [&] {
    seen = PlayerPrefs::getInt("CointTotal");
    // 150 read and 151 written back shows that the scene reads and writes the same file.
    PlayerPrefs::setInt("CointTotal", seen + 1);
  });
  std::vector<std::string> args = {"truck-workshop", "--headless", "--frames", "2", "--scene", "PrefsProbe",
                                   "--prefs", file};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay alive and unchanged until run
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  EXPECT_EQ(App::run(int(argv.size()), argv.data()), 0);
  EXPECT_EQ(seen, 150);
  // Lets go of the program's store, so the check below reads what is in the file.
  PlayerPrefs::install(nullptr);
  EXPECT_EQ(SqlitePrefStore::open(file).store->getInt("CointTotal"), 151);
}

}  // namespace
