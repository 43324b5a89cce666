/*
 * Checks how an object path in an automation script is resolved to a game object. Each test hands
 * path text to tagAt, which parses it, walks the hierarchy and returns one string for success or
 * failure, so a table of expected strings covers both. The fixture's hierarchy is shared by the
 * tests, and its creation order matters: it decides the first match for a name and the number of a
 * "#" step.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationPath.h"
#include "platform/app/TestWorld.h"

using namespace pf;

namespace {

// Two objects share the name "Wheel" so that order decides which one a path means.
class Paths : public ::testing::Test {
 protected:
  // Music is created before Cars and still counts as a root after dontDestroyOnLoad, so the roots
  // are #0 Music, #1 Cars and #2 Wheel. Reordering these lines changes the expected results below.
  void SetUp() override {
    world.build([] {
      auto survivor = GameObject::create("Music");
      dontDestroyOnLoad(survivor);
      auto cars = GameObject::create("Cars");
      auto car0 = GameObject::create("Car", cars);
      auto body = GameObject::create("Body", car0);
      GameObject::create("Wheel", body)->tag = "deep";
      auto car1 = GameObject::create("Car", cars);
      car1->setActive(false);
      GameObject::create("Wheel", car1)->tag = "inactive";
      GameObject::create("Wheel")->tag = "root";
      GameObject::create("Wheel", survivor)->tag = "music";
    });
  }
  std::string tagAt(std::string_view text) {
    // A failed lookup has a null object and a problem text. The "none: " prefix keeps that text
    // from being mistaken for a tag.
    PathLookup found = findObject(parseObjectPath(text));
    return found.object ? found.object->tag : "none: " + found.problem;
  }
  TestWorld world;
};

// A plain name searches descendants depth first, while "#n" picks a direct child by index from 0.
// For "/#1/#1/#0" the walk goes to Cars, then the second Car, which is inactive, then its Wheel.
TEST_F(Paths, StepsFollowHierarchyOrderThroughInactiveAndSurvivingObjects) {
  struct Case {
    const char* path;
    const char* tag;
  } cases[] = {
      {"Wheel", "music"},            // the survivor was created first
      {"Cars/Wheel", "deep"},        // first descendant, depth first
      {"Cars/#1/Wheel", "inactive"},
      {"Cars/#0/#0/#0", "deep"},
      {"/Wheel", "root"},            // a scene root of that name, not the survivor's child
      {"/#1/#1/#0", "inactive"},
      {"Music/Wheel", "music"},
  };
  for (const Case& c : cases) EXPECT_EQ(tagAt(c.path), c.tag) << c.path;
}

// The quoted prefix in a message is the part of the path already resolved. In "Cars/#0/Tyre" the
// first two steps succeed, so the problem names "Cars/#0" as the place searched.
TEST_F(Paths, AMissingStepSaysWhereTheWalkStopped) {
  struct Case {
    const char* path;
    const char* problem;
  } cases[] = {
      {"Truck", "no object named \"Truck\""},
      {"/Body", "no scene root named \"Body\""},
      {"Cars/#0/Tyre", "no object named \"Tyre\" below \"Cars/#0\""},
      {"Cars/#2", "\"Cars\" has 2 children, no #2"},
      {"/#9", "the scene has 3 roots, no #9"},
      {"/Cars/Car/Body/Wheel/#0", "\"/Cars/Car/Body/Wheel\" has 0 children, no #0"},
  };
  for (const Case& c : cases) EXPECT_EQ(tagAt(c.path), std::string("none: ") + c.problem) << c.path;
}

}  // namespace
