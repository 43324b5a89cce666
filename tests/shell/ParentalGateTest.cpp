// The parental gate as a child meets it: keys tapped at random, again and again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "scenes/GatePrefab.h"
#include "scenes/Prefabs.h"
#include "shell/ParentalGate.h"

using namespace pf;

namespace {

class Gate : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    world.build([this] {
      scenes::mainCamera();
      scenes::soundManager();
      gate = scenes::parentalGate();
    });
    world.frames(1);
  }

  void ask() {
    gate->ask([this] { ++passed; });
    world.frames(1);
  }
  // Only the holder carries a name; the part that takes the tap is its first child. A failed
  // ASSERT_TRUE leaves this helper alone, so the calling test goes on with its next line.
  void tapHolder(const std::string& name) {
    Ref<GameObject> holder = gate->pad->findChild(name);
    ASSERT_TRUE(holder) << name;
    world.tap(holder->child(0));
  }
  // Two keys that are not the answer's first digit: always a wrong answer.
  void answerWrongly() {
    tapHolder("Key");
    tapHolder("Key");
  }
  // The holders are named by position in the answer, so the right keys can be tapped without
  // working out the sum shown.
  void answerRightly() {
    tapHolder("Answer0");
    tapHolder("Answer1");
  }
  bool open() const { return gate->panel->activeSelf(); }
  std::string question() const { return gate->question->text; }

  TestWorld world;
  Ref<ParentalGate> gate;
  int passed = 0;
};

TEST_F(Gate, EveryQuestionNeedsTwoDifferentDigitsAndTheFirstIsNotAlwaysTheSame) {
  std::set<char> firstDigits;
  for (int i = 0; i < 200; ++i) {
    ask();
    const std::string answer = std::to_string(gate->answer());
    // An assertion that ends the test, because the next line reads the second character.
    ASSERT_EQ(answer.size(), 2u) << question();
    EXPECT_NE(answer[0], answer[1]) << question();
    firstDigits.insert(answer[0]);
    gate->Back();
  }
  EXPECT_GE(firstDigits.size(), 5u);
}

TEST_F(Gate, ThreeWrongAnswersRestThePadForAMinuteEvenWhenOpenedAgain) {
  ask();
  answerWrongly();
  answerWrongly();
  EXPECT_NE(question(), "Wait a minute") << "two wrong answers still get a new sum";
  answerWrongly();
  EXPECT_EQ(question(), "Wait a minute");
  EXPECT_FALSE(gate->pad->findChild("Answer0")) << "no key names an answer while the pad rests";
  // With the Answer names gone, the keys are found by digit instead: for an answer of 42, holders
  // 4 and 2 are tapped.
  const int rested = gate->answer();
  for (char digit : std::to_string(rested)) world.tap(gate->keyHolders.at(size_t(digit - '0'))->child(0));
  EXPECT_EQ(passed, 0) << "the last sum's answer does not open the gate while it rests";
  EXPECT_TRUE(open());

  gate->Back();
  // The rest runs on while the gate is closed: 30 seconds here and 31 below make 61, just past the
  // minute.
  world.seconds(30);
  ask();
  EXPECT_EQ(question(), "Wait a minute") << "closing and opening again does not end the rest";
  world.seconds(31);
  EXPECT_NE(question(), "Wait a minute") << "the open pad asks again once the minute is over";
  answerRightly();
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(open());
}

TEST_F(Gate, ARightAnswerStartsTheCountOfWrongOnesAfresh) {
  ask();
  answerWrongly();
  answerWrongly();
  answerRightly();
  EXPECT_EQ(passed, 1);
  ask();
  // This makes four wrong answers in all but never three since the last right one. A count that
  // carried on would rest the pad here.
  answerWrongly();
  answerWrongly();
  EXPECT_NE(question(), "Wait a minute");
  answerRightly();
  EXPECT_EQ(passed, 2);
}

}  // namespace
