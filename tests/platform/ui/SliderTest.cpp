// Sliders, scroll bars and scroll views follow the pointer and each other.
#include "UiFixture.h"

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace pf {
namespace {

struct SliderTest : UiFixture {
  Ref<Slider> slider;
  Ref<GameObject> fill, handle;
  std::vector<float> heard;

  // A track 400 wide (x -200..200) with a fill and a handle.
  void SetUp() override {
    UiFixture::SetUp();
    Ref<GameObject> track = image("Track", {0, 0}, {400, 40});
    fill = image("Fill", {0, 0}, {400, 40}, track);
    handle = image("Handle", {0, 0}, {40, 40}, track);
    slider = track->addComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.push_back([this](float v) { heard.push_back(v); });
  }
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
  world.press(at({0, 0}));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
  world.moveTo(at({100, 0}));
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  world.moveTo(at({900, 300}));  // far past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  world.release();
  // The press and the two moves report one value each, and the release adds none. The vector is
  // compared exactly, unlike the near checks above.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.75f, 1.0f}));
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
  // A quarter of 400 is 100, so the fill spans -200 to -100 and its centre lies at -150. The
  // handle's centre sits on the fill's right edge, at -100.
  slider->setValue(0.25f);
  EXPECT_NEAR(fill->getComponent<RectTransform>()->size.x, 100, 1e-3);
  EXPECT_NEAR(fill->transform().localPosition().x, -150, 1e-3);
  EXPECT_NEAR(handle->transform().localPosition().x, -100, 1e-3);
}

TEST_F(SliderTest, WholeNumbersRoundAndClampToTheRange) {
  slider->minValue = 1;
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  struct Case {
    float set, expect;
  };
  // The order matters for the last case: the value is 5 after 40, so a result of 1 shows that NaN
  // sets the minimum instead of leaving the old value.
  for (Case c : {Case{2.4f, 2}, Case{2.6f, 3}, Case{-7, 1}, Case{40, 5}, Case{std::nanf(""), 1}}) {
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.expect) << c.set;
  }
  world.press(at({-60, 0}));  // 0.35 of the track: 2.4
  EXPECT_EQ(slider->value(), 2);
  world.release();
}

TEST_F(SliderTest, OnlyAChangeIsHeard) {
  slider->setValue(0.3f);
  slider->setValue(0.3f);
  // 0.6 differs from 0.3, so its absence from `heard` is due to the silent setter and not to an
  // unchanged value.
  slider->setValueWithoutNotify(0.6f);
  EXPECT_EQ(heard, std::vector<float>{0.3f});
}

TEST_F(SliderTest, AProgressBarThatIsNotInteractableIgnoresThePointer) {
  slider->setInteractable(false);
  slider->setValue(0.2f);
  // On a slider that took the pointer these two points would give 0.875 and 1, well away from the
  // 0.2 set by code.
  world.press(at({150, 0}));
  world.moveTo(at({200, 0}));
  world.release();
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

// A view port 400 wide holding a row 1200 wide, with a horizontal scroll bar below it.
struct ScrollTest : UiFixture {
  Ref<ScrollRect> scroll;
  Ref<GameObject> content;
  Ref<Scrollbar> bar;
  int clicks = 0;

  void SetUp() override {
    UiFixture::SetUp();
    Ref<GameObject> view = image("View", {0, 0}, {400, 200});
    content = image("Row", {400, 0}, {1200, 200}, view);  // left edge at the view's left edge
    button("Tool", {-400, 0}, &clicks, content);           // at the view's centre
    Ref<GameObject> track = image("Bar", {0, -150}, {400, 40});
    Ref<GameObject> knob = image("Knob", {0, 0}, {40, 40}, track);
    bar = track->addComponent<Scrollbar>();
    bar->handleRect = knob;
    scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->horizontalScrollbar = bar;
    // Runs a frame before the tests read the bar: the first of them checks its value and size
    // without running one itself.
    world.frames(1);
  }
};

TEST_F(ScrollTest, TheBarShowsWhereTheContentIsAndHowMuchOfItIsSeen) {
  EXPECT_NEAR(bar->value(), 0, 1e-4);
  EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4);
}

TEST_F(ScrollTest, DraggingTheContentScrollsItWithinItsEndsAndMovesTheBar) {
  world.press(at({0, 0}));
  world.moveTo(at({-400, 0}));
  // The row is 800 wider than the view port, so its centre can go from 400 to -400. A drag of 400
  // to the left is half of that.
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-3);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
  world.moveTo(at({-2000, 0}));
  EXPECT_NEAR(content->transform().localPosition().x, -400, 1e-2) << "stops at the right end";
  world.release();
  EXPECT_EQ(clicks, 0) << "a drag that scrolls is not a click on the button it began on";
}

TEST_F(ScrollTest, SettingTheBarScrollsTheContent) {
  bar->setValue(1);
  world.frames(1);
  EXPECT_NEAR(content->transform().localPosition().x, -400, 1e-2);
  // 0.43 of the 800 units of travel is 344, which brings the row's centre back from -400 to 56.
  bar->setValue(0.43f);
  world.frames(1);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.43f, 1e-3);
}

TEST_F(ScrollTest, ContentOutsideTheViewPortTakesNoPress) {
  // The row reaches x = 1000 but the view port ends at 200.
  EXPECT_TRUE(raycastUI(at({150, 0})));
  // The hit may be empty, so it is tested before its object is read; a hit on something other than
  // the row would also pass.
  UIHit outside = raycastUI(at({500, 0}));
  EXPECT_FALSE(outside && outside.object->name == "Row");
}

TEST_F(ScrollTest, ATapOnAButtonInTheViewStillClicks) {
  world.tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pf
