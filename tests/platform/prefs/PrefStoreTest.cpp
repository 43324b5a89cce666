// Behaviour both stores share. The file store is closed and reopened between writing and reading,
// so every case also shows what survives on disk.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "support/TempDir.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

using namespace pf;
using test_support::TempDir;

namespace {

struct InMemory {
  std::unique_ptr<PrefStore> open() { return std::make_unique<MemoryPrefStore>(); }
  // There is nothing to close: the same store comes back, so later reads see the same values in
  // memory.
  std::unique_ptr<PrefStore> reopen(std::unique_ptr<PrefStore> s) { return s; }
};

struct OnDisk {
  TempDir dir;
  std::unique_ptr<PrefStore> open() {
    SqlitePrefStore::Opened o = SqlitePrefStore::open(dir / "prefs.sqlite3");
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(o.store) << o.reason;
    // The store is a member of o, which return does not move by itself, and a unique_ptr cannot be
    // copied.
    return std::move(o.store);
  }
  std::unique_ptr<PrefStore> reopen(std::unique_ptr<PrefStore> s) {
    // Closes the file before it is opened again, so what is read next comes from disk.
    s.reset();
    return open();
  }
};

template <class Kind>
class AnyPrefStore : public ::testing::Test {
 protected:
  PrefStore& store() { return *store_; }
  // References taken from store() before this call may be dead after it.
  void reopen() { store_ = kind_.reopen(std::move(store_)); }

  // Must stay above store_: members are built in this order, and store_ calls kind_.open(). On the
  // way out the store closes before kind_ and its directory go.
  Kind kind_;
  std::unique_ptr<PrefStore> store_ = kind_.open();
};

using Kinds = ::testing::Types<InMemory, OnDisk>;
TYPED_TEST_SUITE(AnyPrefStore, Kinds);

using Write = std::function<void(PrefStore&, const char*)>;
// These wrap a write and its value so that a case can list several in order and replay them on
// whichever store is tested.
Write asInt(int32_t v) { return [v](PrefStore& s, const char* k) { s.setInt(k, v); }; }
Write asFloat(float v) { return [v](PrefStore& s, const char* k) { s.setFloat(k, v); }; }
Write asText(std::string v) { return [v](PrefStore& s, const char* k) { s.setString(k, v); }; }

TYPED_TEST(AnyPrefStore, AKeyReadsOnlyAsTheKindItWasLastWritten) {
  struct Case {
    const char* key;
    std::vector<Write> writes;
    int32_t asInt;
    float asFloat;
    std::string asText;
  };
  const std::vector<Case> cases = {
      {"never written", {}, 0, 0.0f, ""},
      {"int", {asInt(7)}, 7, 0.0f, ""},
      {"float", {asFloat(2.5f)}, 0, 2.5f, ""},
      {"text", {asText("12")}, 0, 0.0f, "12"},  // digits in a text are still a text
      {"int then text", {asInt(7), asText("x")}, 0, 0.0f, "x"},
      {"text then float", {asText("x"), asFloat(1.5f)}, 0, 1.5f, ""},
      {"float then int", {asFloat(1.5f), asInt(3)}, 3, 0.0f, ""},
      {"text then int 0", {asText("x"), asInt(0)}, 0, 0.0f, ""},
  };
  // All cases are written before the first read, each under its own key in one store.
  for (const Case& c : cases)
    for (const Write& w : c.writes) w(this->store(), c.key);
  // The first pass reads the store that took the writes, the second reads it reopened.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + (pass ? " after reopening" : ""));
      EXPECT_EQ(this->store().getInt(c.key), c.asInt);
      EXPECT_EQ(this->store().getFloat(c.key), c.asFloat);
      EXPECT_EQ(this->store().getString(c.key), c.asText);
    }
    this->reopen();
  }
}

TYPED_TEST(AnyPrefStore, KeysAreCaseSensitive) {
  this->store().setInt("CointTotal", 5);
  this->store().setInt("cointtotal", 6);
  this->reopen();
  EXPECT_EQ(this->store().getInt("CointTotal"), 5);
  EXPECT_EQ(this->store().getInt("cointtotal"), 6);
  EXPECT_EQ(this->store().getInt("COINTTOTAL"), 0);
}

TYPED_TEST(AnyPrefStore, KeysAndTextsAreStoredLiterally) {
  struct Case {
    std::string key, value;
  };
  // Quotes, wildcards and parameter marks would change the meaning of SQL pasted together from
  // them. The NUL cases pass a length, since a plain literal would end at "a".
  const std::vector<Case> cases = {
      {"O'Brien's truck", "it's"},
      {"x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"},
      {"\"CointTotal\"", "\"\""},
      {"Coint%", "_"},
      {"?1 ?2 :name @x $y", "?"},
      {"", "the empty key"},
      {std::string("a\0b", 3), std::string("c\0d", 3)},
      {"M\xC3\xBCnze \xF0\x9F\x9A\x92", "\xC3\x84\xC3\x96"},
      {"BigLoadedImageZ", std::string(300000, 'Q')},
  };
  // Would be lost if one of the texts below ran as SQL.
  this->store().setInt("CointTotal", 42);
  for (const Case& c : cases) this->store().setString(c.key, c.value);
  this->reopen();
  for (const Case& c : cases) EXPECT_EQ(this->store().getString(c.key), c.value) << "key " << c.key;
  EXPECT_EQ(this->store().getInt("CointTotal"), 42);
  EXPECT_EQ(this->store().getString("a"), "");  // the key with a NUL in it was not cut short
}

TYPED_TEST(AnyPrefStore, NumbersKeepEveryBit) {
  const std::vector<int32_t> ints = {INT32_MIN, INT32_MAX, -1, 0};
  const std::vector<float> floats = {-0.0f, 0.74f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), -INFINITY};
  // The i and f prefixes keep the two lists apart; under a shared key the float would replace the
  // int.
  for (size_t i = 0; i < ints.size(); ++i) this->store().setInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) this->store().setFloat("f" + std::to_string(i), floats[i]);
  this->reopen();
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(this->store().getInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    float read = this->store().getFloat("f" + std::to_string(i));
    // Bytes are compared because == cannot tell -0.0 from 0.0.
    EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " read back as " << read;
  }
}

}  // namespace
