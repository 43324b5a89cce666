/*
 * Moves one of four children to a new sibling index and compares the order of all four, with one
 * run per table entry. Indexes past either end are clamped.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"

using namespace pf;

namespace {

struct MoveCase {
  size_t child;
  int to;
  const char* order;
};

class SiblingIndex : public ::testing::TestWithParam<MoveCase> {};

std::string order(const GameObject& parent) {
  std::string s;
  for (size_t i = 0; i < parent.childCount(); ++i) s += parent.child(i)->name;
  return s;
}

TEST_P(SiblingIndex, MovesAChildAndKeepsTheOthersInOrder) {
  TestWorld world;
  Ref<GameObject> parent;
  world.build([&] {
    parent = GameObject::create("Parent");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::create(n, parent);
  });
  // Held by reference, because after the move the old index may name another child.
  Ref<GameObject> moved = parent->child(GetParam().child);
  moved->setSiblingIndex(GetParam().to);
  EXPECT_EQ(order(*parent), GetParam().order);
  EXPECT_EQ(moved->parent(), parent);
}

// Moving a to 2 takes it out, leaving bcd, then inserts it: bcad. The order strings double as test
// names, so they must differ.
INSTANTIATE_TEST_SUITE_P(Moves, SiblingIndex,
                         ::testing::Values(MoveCase{0, 2, "bcad"}, MoveCase{3, 0, "dabc"}, MoveCase{1, 1, "abcd"},
                                           MoveCase{1, 99, "acdb"}, MoveCase{2, -5, "cabd"}),
                         [](const auto& info) { return std::string(info.param.order); });

}  // namespace
