// The preference file on disk: where it lives, what survives a crash, and what happens to files
// that cannot be used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>

#include "support/TempDir.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/SqlitePrefStore.h"

using namespace pf;
using test_support::readFile;
using test_support::TempDir;
using test_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // Only the first call for a name records the old value, so a loop that sets the same variable
  // many times still restores the original. A null value unsets the variable, which is a different
  // case from setting it to "".
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string because a later setenv may invalidate the pointer getenv returned;
      // nullopt records that the variable was unset.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // Each name is already in saved_, so set() adds nothing to the map while this loop walks it.
    for (auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A failed ASSERT here returns from this helper only; the calling test goes on. The connection is
// closed before returning, so callers can read or reopen the file.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Each test starts with a cleared log and a path in its own temporary directory, where no file
// exists until something creates it. Members are initialised in declaration order, so dir must
// stay ahead of file.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override { Log::clear(); }
  std::unique_ptr<PrefStore> open() { return openPrefStore(file.string(), "app"); }
  // Null when the store is not the SQLite one, which is how tests tell a store on disk from the
  // fallback to memory.
  static SqlitePrefStore* onDisk(PrefStore& s) { return dynamic_cast<SqlitePrefStore*>(&s); }

  TempDir dir;
  fs::path file = dir / "prefs.sqlite3";
  ScopedEnv env;
};

// An absolute XDG_DATA_HOME wins; unset, empty or relative, it gives way to .local/share under
// HOME. When HOME is no absolute path either, the result is an empty path.
TEST_F(PrefsFile, DefaultLocationFollowsTheDataDirectoryVariables) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/app/prefs.sqlite3"},
      {nullptr, "/home/p", "/home/p/.local/share/app/prefs.sqlite3"},
      {"", "/home/p", "/home/p/.local/share/app/prefs.sqlite3"},
      {"relative/dir", "/home/p", "/home/p/.local/share/app/prefs.sqlite3"},  // relative is not valid there
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(defaultPrefsPath("app"), fs::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST_F(PrefsFile, ValuesSurviveClosingAndReopeningAtTheDefaultLocation) {
  env.set("XDG_DATA_HOME", (dir / "data").c_str());  // missing: it is created
  {
    std::unique_ptr<PrefStore> store = openPrefStore("", "app");
    ASSERT_TRUE(onDisk(*store));
    store->setInt("CointTotal", 150);
    store->setFloat("MusicVolume", 0.74f);
    store->setString("linkAd", "https://example.com/a");
  }
  EXPECT_TRUE(fs::exists(dir / "data/app/prefs.sqlite3"));
  // The first store was destroyed at the end of the block above, so these values have to come from
  // the file.
  std::unique_ptr<PrefStore> store = openPrefStore("", "app");
  EXPECT_EQ(store->getInt("CointTotal"), 150);
  EXPECT_EQ(store->getFloat("MusicVolume"), 0.74f);
  EXPECT_EQ(store->getString("linkAd"), "https://example.com/a");
  EXPECT_EQ(Log::tail().size(), 0u);
}

TEST_F(PrefsFile, MemoryKeepsNothing) {
  // Points the default location at the empty test directory, so a file created there by mistake
  // would show up in names().
  env.set("XDG_DATA_HOME", dir.path.c_str());
  openPrefStore(":memory:", "app")->setInt("CointTotal", 9);
  EXPECT_EQ(openPrefStore(":memory:", "app")->getInt("CointTotal"), 0);
  EXPECT_TRUE(dir.names().empty());
}

// SQLite can read a name starting with "file:" as a URI, and mode=memory would then give a
// database that leaves no file. The literal name must exist on disk afterwards.
TEST_F(PrefsFile, ARelativePathNamesAFileEvenWhenItLooksLikeAUri) {
  fs::path cwd = fs::current_path();
  fs::current_path(dir.path);
  {
    std::unique_ptr<PrefStore> store = openPrefStore("file:prefs?mode=memory", "app");
    store->setInt("CointTotal", 4);
  }
  // Put back so that later tests do not run inside the temporary directory.
  fs::current_path(cwd);
  EXPECT_TRUE(fs::exists(dir / "file:prefs?mode=memory"));
}

// The child writes three values, reports through the pipe and then waits; the parent kills it and
// reads the values from the file it left.
TEST_F(PrefsFile, AProcessKilledRightAfterAWriteKeepsThatWrite) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    std::unique_ptr<PrefStore> store = open();
    store->setInt("CointTotal", 150);
    store->setFloat("EngineVolume", 0.5f);
    store->setString("linkAd", "https://example.com/b");
    char done = 1;
    // Sent only after the three set calls have returned, so the kill cannot arrive before the
    // writes it is meant to follow.
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0 and
  // fail the test instead of blocking forever.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  // SIGKILL cannot be caught, so no destructor in the child gets to close the database.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_TRUE(fs::exists(file.string() + "-wal"));  // the writes were never checkpointed by a close

  std::unique_ptr<PrefStore> store = open();
  EXPECT_EQ(store->getInt("CointTotal"), 150);
  EXPECT_EQ(store->getFloat("EngineVolume"), 0.5f);
  EXPECT_EQ(store->getString("linkAd"), "https://example.com/b");
}

std::string randomBytes(size_t n) {
  // A fixed seed gives the same bytes on every run.
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (char& c : s) c = char(rng());
  return s;
}

// A real store of ours, cut to half its length.
std::string truncatedStore(const TempDir& dir) {
  fs::path source = dir / "source.sqlite3";
  {
    SqlitePrefStore::Opened o = SqlitePrefStore::open(source);
    // The values alone take 400 x 200 = 80,000 bytes, so the kept half still begins with a
    // database header but lacks many pages. That makes it "damaged" rather than "not-a-database".
    for (int i = 0; i < 400; ++i) o.store->setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = readFile(source);
  // The helpers share this file name, so each removes its file to let the next start from nothing.
  fs::remove(source);
  return bytes.substr(0, bytes.size() / 2);
}

std::string foreignDatabase(const TempDir& dir) {
  fs::path source = dir / "source.sqlite3";
  runSql(source, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('p', 3);");
  std::string bytes = readFile(source);
  fs::remove(source);
  return bytes;
}

// A store of ours with a value, then changed by `sql` as another program might.
std::string changedStore(const TempDir& dir, const char* sql) {
  fs::path source = dir / "source.sqlite3";
  // The temporary holding the store ends with this statement, before runSql changes the file.
  SqlitePrefStore::open(source).store->setInt("CointTotal", 150);
  runSql(source, sql);
  std::string bytes = readFile(source);
  fs::remove(source);
  return bytes;
}

TEST_F(PrefsFile, AnUnusableFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
  struct Case {
    const char* label;
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"random bytes", randomBytes(8192), "not-a-database"},
      {"text file", "CointTotal=150\nTruckNumber=2\n", "not-a-database"},
      {"truncated database", truncatedStore(dir), "damaged"},
      {"another program's database", foreignDatabase(dir), "foreign"},
      {"our marks on other columns",
       changedStore(dir, "DROP TABLE prefs; CREATE TABLE prefs (name TEXT, points INTEGER);"), "foreign"},
      // Its trigger would delete every other key at our next write.
      {"our store with a trigger",
       changedStore(dir, "CREATE TRIGGER wipe AFTER UPDATE ON prefs"
                         " BEGIN DELETE FROM prefs WHERE key <> NEW.key; END;"),
       "foreign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A directory for each case, so that names() finds only the new store and the file moved
    // aside.
    TempDir here;
    fs::path target = here / "prefs.sqlite3";
    writeFile(target, c.bytes);
    Log::clear();

    std::unique_ptr<PrefStore> store = openPrefStore(target.string(), "app");
    ASSERT_TRUE(onDisk(*store));
    EXPECT_EQ(onDisk(*store)->size(), 0u);

    std::vector<std::string> names = here.names();
    ASSERT_EQ(names.size(), 2u);
    std::string aside = names[0] == "prefs.sqlite3" ? names[1] : names[0];
    // rfind from position 0 can match only at the start, so this is a prefix test:
    // "prefs.sqlite3.damaged-" must lead, and whatever follows the dash is free.
    EXPECT_EQ(aside.rfind(std::string("prefs.sqlite3.") + c.reason + "-", 0), 0u) << aside;
    EXPECT_EQ(readFile(here / aside), c.bytes);
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_TRUE(Log::contains(aside));

    store->setInt("CointTotal", 1);
    // Closed before reopening, to show that the replacement is itself accepted as a store and
    // keeps its value.
    store.reset();
    EXPECT_EQ(openPrefStore(target.string(), "app")->getInt("CointTotal"), 1);
  }
}

// SQLite takes a file of zero length as a new database, so nothing is moved aside and nothing is
// logged.
TEST_F(PrefsFile, AnEmptyFileBecomesAStore) {
  writeFile(file, "");
  std::unique_ptr<PrefStore> store = open();
  ASSERT_TRUE(onDisk(*store));
  EXPECT_EQ(dir.names().size(), 1u);
  EXPECT_EQ(Log::tail().size(), 0u);
}

TEST_F(PrefsFile, AForeignFileTakesItsUncheckpointedJournalAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Write-ahead logging with automatic checkpoints off keeps the new row in the -wal file.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
               "CREATE TABLE scores (points INTEGER); INSERT INTO scores VALUES (3);", nullptr, nullptr, nullptr);
  // Closing the last connection would normally checkpoint and delete the -wal file; this setting
  // leaves it in place.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));

  std::unique_ptr<PrefStore> store = open();
  ASSERT_TRUE(onDisk(*store));
  EXPECT_EQ(onDisk(*store)->size(), 0u);
  store.reset();

  fs::path aside;
  for (const std::string& name : dir.names())
    if (name.rfind("prefs.sqlite3.foreign-", 0) == 0) aside = dir / name;
  ASSERT_FALSE(aside.empty());
  // SQLite finds the journal by adding "-wal" to the database's name, so both must be renamed
  // alike or the row is lost to whoever opens the moved file.
  EXPECT_TRUE(fs::exists(aside.string() + "-wal"));
  // The data that lived only in the journal is still there beside its file.
  ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 3);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Both calls use the same path and reason in quick succession, so the names have to differ by more
// than those two.
TEST_F(PrefsFile, SettingAsideNeverOverwritesAnEarlierFileSetAside) {
  writeFile(file, "first");
  fs::path first = setAside(file, "damaged");
  writeFile(file, "second");
  fs::path second = setAside(file, "damaged");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(readFile(first), "first");
  EXPECT_EQ(readFile(second), "second");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsFile, AnUnusableLocationFallsBackToMemoryWithAWarning) {
  writeFile(dir / "plain-file", "x");
  fs::create_directory(dir / "a-folder");
  ASSERT_EQ(mkfifo((dir / "a-pipe").c_str(), 0600), 0);
  // A device or a pipe would hang SQLite or get journals beside it.
  const fs::path paths[] = {dir / "plain-file" / "sub" / "prefs.sqlite3", dir / "a-folder", dir / "a-pipe",
                            "/dev/null"};
  // In turn: a parent that is a plain file and so cannot become a directory, a directory, a pipe
  // and a device. Each must give a working memory store and a single warning.
  for (const fs::path& p : paths) {
    SCOPED_TRACE(p.string());
    Log::clear();
    std::unique_ptr<PrefStore> store = openPrefStore(p.string(), "app");
    ASSERT_TRUE(dynamic_cast<MemoryPrefStore*>(store.get()));
    ASSERT_EQ(Log::tail().size(), 1u);
    EXPECT_EQ(Log::tail()[0].level, LogLevel::Warning);
    store->setInt("CointTotal", 2);
    EXPECT_EQ(store->getInt("CointTotal"), 2);
    for (const char* journal : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(p.string() + journal));
  }
  // The failed attempts must also leave what stood at those paths as it was.
  EXPECT_EQ(readFile(dir / "plain-file"), "x");
  EXPECT_TRUE(fs::is_empty(dir / "a-folder"));
}

TEST_F(PrefsFile, NoDataDirectoryFallsBackToMemoryWithAWarning) {
  // With both variables unset there is no default path, and the empty name passed below asks for
  // the default.
  env.set("XDG_DATA_HOME", nullptr);
  env.set("HOME", nullptr);
  EXPECT_TRUE(dynamic_cast<MemoryPrefStore*>(openPrefStore("", "app").get()));
  EXPECT_EQ(Log::tail().at(0).level, LogLevel::Warning);
}

TEST_F(PrefsFile, AFileLockedByAnotherProgramIsLeftAlone) {
  open()->setInt("CointTotal", 7);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
  // keeps them out as well, so the open below cannot even look at the file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::unique_ptr<PrefStore> store = open();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(dynamic_cast<MemoryPrefStore*>(store.get()));
  // A busy file is not a damaged one: it must not be reported as an error or moved aside, and the
  // 7 is still there once the lock is gone.
  EXPECT_EQ(Log::errorCount(), 0u);
  store.reset();
  EXPECT_EQ(open()->getInt("CointTotal"), 7);
}

// An older build must not reset the progress a newer one saved.
TEST_F(PrefsFile, AFileOfANewerVersionIsLeftUntouchedAndTheRunKeepsToMemory) {
  open()->setInt("CointTotal", 150);
  // user_version is a number SQLite keeps in the file for the application's use; 2 makes the store
  // look like one from a newer build.
  runSql(file, "PRAGMA user_version = 2");
  const std::string before = readFile(file);
  Log::clear();
  std::unique_ptr<PrefStore> store = open();
  EXPECT_TRUE(dynamic_cast<MemoryPrefStore*>(store.get()));
  ASSERT_EQ(Log::tail().size(), 1u);
  EXPECT_EQ(Log::tail()[0].level, LogLevel::Warning);
  EXPECT_TRUE(Log::contains("newer version"));
  store->setInt("CointTotal", 1);
  store.reset();
  EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.sqlite3"});
  // Compared byte for byte after a write and a close, so neither opening the file nor the value
  // set in memory may have touched it.
  EXPECT_EQ(readFile(file), before);
}

TEST_F(PrefsFile, WritesThatMeetALockedFileWaitInMemoryAndAreSavedOnALaterFrame) {
  TestWorld world;
  PlayerPrefs::install(open());
  PlayerPrefs::setInt("CointTotal", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock but still allows reads, so saves fail while the store stays open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  PlayerPrefs::setInt("CointTotal", 2);
  PlayerPrefs::setString("linkAd", "https://example.com/a");
  PlayerPrefs::setInt("CointTotal", 3);
  world.frames(3);
  EXPECT_EQ(PlayerPrefs::getInt("CointTotal"), 3);
  // CointTotal was set twice during the lock but waits once, with its latest value, 3.
  EXPECT_EQ(PlayerPrefs::store().saveWaiting(0), (std::vector<std::string>{"CointTotal", "linkAd"}));
  EXPECT_EQ(Log::errorCount(), 0u);
  EXPECT_EQ(Log::tail().size(), 1u);  // one warning for the lock, not one a write or a frame

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // One frame after the lock is released is enough to save what was waiting; no further set call
  // is needed.
  world.frames(1);
  EXPECT_TRUE(PlayerPrefs::store().saveWaiting(0).empty());
  // Takes the store out of use, so the values below are read from the file through a new one.
  PlayerPrefs::install(nullptr);
  std::unique_ptr<PrefStore> back = open();
  EXPECT_EQ(back->getInt("CointTotal"), 3);
  EXPECT_EQ(back->getString("linkAd"), "https://example.com/a");
}

TEST_F(PrefsFile, AWriteThatCannotBeSavedIsLoggedAndKeepsItsValueForTheRun) {
  open();  // create the file before the size limit
  const std::string big(1 << 20, 'J');
  // The size limit applies to a whole process and a lowered hard limit cannot normally be raised
  // again, so it is set in a child.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<PrefStore> store = open();
    // 65,536 bytes, far below the 1,048,576 of the big value but enough for the small integer
    // written later.
    rlimit limit{1 << 16, 1 << 16};  // a full disk, as far as this process can tell
    setrlimit(RLIMIT_FSIZE, &limit);
    Log::clear();
    store->setString("BigLoadedImageZ", big);
    // Each check has its own bit, so the exit status can report several failures at once: 5 means
    // 1 and 4.
    int failed = 0;
    if (Log::errorCount() != 1 || !Log::contains("BigLoadedImageZ")) failed |= 1;
    if (store->getString("BigLoadedImageZ") != big) failed |= 2;
    store->setInt("CointTotal", 3);  // the store still works for what fits
    if (Log::errorCount() != 1) failed |= 4;
    // Leaves without running destructors or the rest of the test program in the child; the status
    // carries the result to the parent.
    _exit(failed);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error logged, 2: value lost for the run, 4: later write failed";
  std::unique_ptr<PrefStore> store = open();
  EXPECT_EQ(store->getInt("CointTotal"), 3);
  // The default comes back, so no part of the big value reached the file.
  EXPECT_EQ(store->getString("BigLoadedImageZ"), "");
}

TEST_F(PrefsFile, AFloatThatCannotBeStoredIsLoggedAndKeepsItsValueForTheRun) {
  std::unique_ptr<PrefStore> store = open();
  store->setFloat("EngineVolume", 0.25f);
  // SQLite turns NaN into NULL, so it cannot be kept as a number.
  store->setFloat("EngineVolume", NAN);
  EXPECT_EQ(Log::errorCount(), 1u);
  EXPECT_TRUE(std::isnan(store->getFloat("EngineVolume")));
  store.reset();
  // The refused write leaves the earlier 0.25 in the file, and the NaN lasts only as long as the
  // store that held it.
  EXPECT_EQ(open()->getFloat("EngineVolume"), 0.25f);
}

}  // namespace
