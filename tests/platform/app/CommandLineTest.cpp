/*
 * Checks how a list of arguments becomes Options, or an std::invalid_argument whose message names
 * the argument at fault.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace pf;

namespace {

// An empty value counts as a missing one, and an option that takes a value may be given once, even
// if both values are equal.
TEST(CommandLine, ABadArgumentIsRefusedNamingIt) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--fly"}, "unknown argument \"--fly\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--prefs", ""}, "--prefs needs a value"},
      {{"--scene", "", "--frames", "2"}, "--scene needs a value"},
      {{"--scene", "main", "--scene", "selection"}, "--scene is given more than once"},
      {{"--prefs", "a.sqlite3", "--headless", "--prefs", "b.sqlite3"}, "--prefs is given more than once"},
      {{"--frames", "2", "--frames", "2"}, "--frames is given more than once"},
      {{"--frames", "two"}, "--frames takes a whole number, not \"two\""},
      {{"--frames", "-2"}, "--frames must not be negative"},
      {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    try {
      parseCommandLine(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // Compares the whole message, so a change of wording in the parser has to be made here too.
      EXPECT_STREQ(e.what(), c.says);
    }
  }
}

// A switch carries no value that a second one could contradict, unlike --scene or --frames.
TEST(CommandLine, ASwitchMayBeRepeatedWithoutChangingItsMeaning) {
  Options o = parseCommandLine({"--headless", "--scene", "selection", "--headless", "--frames", "3"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "selection");
  EXPECT_EQ(o.frames, 3);
}

}  // namespace
