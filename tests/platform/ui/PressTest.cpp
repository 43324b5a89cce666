// Which UI element a press reaches, clicks, the selection, and event triggers.
#include "UiFixture.h"

#include "platform/core/Script.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/EventTrigger.h"

namespace pf {
namespace {

using PressTest = UiFixture;

// Each case builds overlapping elements; the press at the centre must land on "Top".
struct HitCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything and get the fixture as
  // their argument instead.
  void (*build)(UiFixture& t);
};

struct HitOrder : UiFixture, ::testing::WithParamInterface<HitCase> {};

TEST_P(HitOrder, TheTopMostTargetTakesThePress) {
  GetParam().build(*this);
  // Asks for the hit directly without feeding a press, so these cases depend on the hit order
  // alone and not on press handling.
  UIHit hit = raycastUI(at({10, 10}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "Top");
}

INSTANTIATE_TEST_SUITE_P(
    Ui, HitOrder,
    ::testing::Values(
        HitCase{"LaterSiblingOnTop",
                [](UiFixture& t) {
                  t.image("Under", {0, 0});
                  t.image("Top", {0, 0});
                }},
        HitCase{"ChildOnItsParent",
                [](UiFixture& t) {
                  Ref<GameObject> parent = t.image("Under", {0, 0});
                  t.image("Top", {0, 0}, {100, 100}, parent);
                }},
        HitCase{"RaycastTargetOffLetsThrough",
                [](UiFixture& t) {
                  t.image("Top", {0, 0});
                  // Over is the later sibling and would win by the first case's rule; only the
                  // cleared flag lets Top be hit. The next two cases follow the same pattern with
                  // an inactive object and a disabled image.
                  t.image("Over", {0, 0})->getComponent<Image>()->raycastTarget = false;
                }},
        HitCase{"InactiveLetsThrough",
                [](UiFixture& t) {
                  t.image("Top", {0, 0});
                  t.image("Over", {0, 0})->setActive(false);
                }},
        HitCase{"DisabledImageLetsThrough",
                [](UiFixture& t) {
                  t.image("Top", {0, 0});
                  t.image("Over", {0, 0})->getComponent<Image>()->setEnabled(false);
                }},
        HitCase{"OverlayAboveALaterWorldCanvas",
                [](UiFixture& t) {
                  t.image("Top", {0, 0});
                  t.world.build([] {
                    // Back is both newer and has a sorting order of 50, yet the overlay canvas
                    // must win, so the render mode counts before either of them.
                    Ref<GameObject> back = createCanvas("Back", RenderMode::World, 50);
                    createUIObject("Under", back, {200, 200})->addComponent<Image>();
                  });
                }},
        HitCase{"HigherCanvasOrderOnTop",
                [](UiFixture& t) {
                  t.world.build([] {
                    // High is made first, so creation order alone would favour Low; Top can win
                    // only through its sorting order of 2 against 1.
                    Ref<GameObject> high = createCanvas("High", RenderMode::Overlay, 2);
                    createUIObject("Top", high, {200, 200})->addComponent<Image>();
                    Ref<GameObject> low = createCanvas("Low", RenderMode::Overlay, 1);
                    createUIObject("Under", low, {200, 200})->addComponent<Image>();
                  });
                }}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(PressTest, ElementsAreHitInsideTheirRectangleOnly) {
  image("Box", {300, 0}, {200, 100});  // x 200..400, y -50..50
  // This point is 10 units inside the left edge and 5 below the top. The two misses lie 10 units
  // beyond the left and top edges.
  EXPECT_TRUE(raycastUI(at({210, 45})));
  EXPECT_FALSE(raycastUI(at({190, 0})));
  EXPECT_FALSE(raycastUI(at({300, 60})));
}

TEST_F(PressTest, TheCanvasCoversTheCameraView) {
  Ref<GameObject> corner = image("Corner", {640, 360}, {2, 2});
  Vec3 p = corner->transform().position();
  // The half height of 360 canvas units maps to 5 world units, or 72 per unit, and 640 / 72 =
  // 8.8889. The expected x is rounded to three decimals, which already differs by about 0.0001,
  // hence the looser tolerance than for y.
  EXPECT_NEAR(p.x, 8.889f, 1e-3);
  EXPECT_NEAR(p.y, 5.0f, 1e-4);
}

TEST_F(PressTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  int clicks = 0, otherClicks = 0;
  button("Play", {0, 0}, &clicks);
  button("Other", {400, 0}, &otherClicks);
  struct Case {
    const char* name;
    Vec2 releaseAt;
    int clicks;
  };
  for (const Case& c : {Case{"released over it", {50, -50}, 1}, Case{"released over nothing", {0, 300}, 0},
                        Case{"released over another button", {400, 0}, 0}}) {
    // The two buttons live through all the cases, so both counters start again from zero. The
    // inner `clicks` in `Case` is the expected count, the outer one the actual count.
    clicks = otherClicks = 0;
    world.press(at({0, 0}));
    world.moveTo(at(c.releaseAt));
    EXPECT_EQ(clicks, 0) << c.name << ": no click before the release";
    world.release();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(otherClicks, 0) << c.name;
  }
}

TEST_F(PressTest, AButtonThatIsNotPressableIgnoresPresses) {
  int clicks = 0;
  Ref<Button> b = button("Play", {0, 0}, &clicks);
  // The button component stays enabled and interactable; without its image as a target the ray
  // finds nothing, so no press can reach it.
  b->gameObject().getComponent<Image>()->raycastTarget = false;
  world.tap(at({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(raycastUI(at({0, 0})));
}

TEST_F(PressTest, ANonInteractableButtonNeitherClicksNorIsSelectedButStillTakesThePress) {
  int clicks = 0;
  Ref<Button> b = button("Play", {0, 0}, &clicks);
  b->setInteractable(false);
  world.frames(1);
  Ref<Image> img = b->gameObject().getComponent<Image>();
  EXPECT_LT(img->drawColor().a, 1.0f);
  EXPECT_EQ(img->color(), Color::white()) << "the state tint leaves the colour scripts set";
  world.press(at({0, 0}));
  // Checked while the press is still held, because selection happens on the press and not on the
  // release.
  EXPECT_FALSE(EventSystem::selected());
  world.release();
  EXPECT_EQ(clicks, 0);
  // The same button then clicks at the same point, which shows that the earlier zero came from the
  // interactable flag and not from a missed tap.
  b->setInteractable(true);
  world.tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PressTest, APressTintsTheButtonUntilReleased) {
  Ref<Button> b = button("Play", {0, 0}, nullptr);
  Ref<Image> img = b->gameObject().getComponent<Image>();
  world.press(at({0, 0}));
  EXPECT_LT(img->drawColor().r, 1.0f);
  world.release();
  // White is the neutral tint, so this means the pressed colour is gone completely rather than
  // merely lighter.
  EXPECT_EQ(img->drawColor(), Color::white());
}

// A script on a world object that counts the presses it gets.
class Pressed : public Script {
 public:
  int downs = 0;
  void pointerDown() override { ++downs; }
};

TEST_F(PressTest, AUiHitKeepsThePressFromTheColliderBelow) {
  Ref<Pressed> target;
  world.build([&] {
    Ref<GameObject> crate = GameObject::create("Crate");
    crate->addComponent<BoxCollider2D>()->setSize({4, 4});
    target = crate->addComponent<Pressed>();
  });
  int clicks = 0;
  // The button covers the middle of the crate, so one tap there could reach both; the counts show
  // that only the UI gets it.
  button("Over", {0, 0}, &clicks);
  world.tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(target->downs, 0);
  // At 72 canvas units per world unit, 120 is about 1.67 units up, within the crate's half height
  // of 2. This tap proves that the collider does receive presses, so the zero above means
  // something.
  world.tap(at({0, 120}));  // beside the button, still on the crate
  EXPECT_EQ(target->downs, 1);
}

TEST_F(PressTest, TheSelectionIsTheSelectableThePressStartedOn) {
  Ref<Button> play = button("Play", {0, 0}, nullptr);
  // The icon is a child drawn over the button and takes the hit itself, so the selection has to be
  // found on its parent.
  image("Icon", {0, 0}, {50, 50}, play->gameObjectRef());
  image("Picture", {400, 0});

  world.press(at({0, 0}));  // on the icon inside the button
  EXPECT_EQ(EventSystem::selected(), play->gameObjectRef());
  world.release();
  EXPECT_EQ(EventSystem::selected(), play->gameObjectRef()) << "the selection outlives the release";

  world.tap(at({400, 0}));
  EXPECT_FALSE(EventSystem::selected()) << "a press on an image that selects nothing clears it";

  // Selects the button again first; the previous step left the selection empty, and clearing it
  // could not be seen otherwise.
  world.tap(at({0, 0}));
  world.tap(at({0, 300}));
  EXPECT_FALSE(EventSystem::selected()) << "a press on nothing clears it";
}

TEST_F(PressTest, TheSelectionIsSetBeforeTheClickRuns) {
  std::string seen;
  Ref<Button> b = button("3", {0, 0}, nullptr);
  // Reads the selection from within the click itself, since a check after the tap could not tell
  // which of the two came first. "none" would mean that the click ran too early.
  b->onClick.push_back([&] { seen = EventSystem::selected() ? EventSystem::selected()->name : "none"; });
  world.tap(at({0, 0}));
  EXPECT_EQ(seen, "3");
}

TEST_F(PressTest, AnEventTriggerReportsDownDragAndUp) {
  std::vector<std::string> events;
  Ref<GameObject> gas = image("Gas", {0, 0});
  Ref<EventTrigger> trigger = gas->addComponent<EventTrigger>();
  trigger->down.push_back([&] { events.push_back("down"); });
  trigger->up.push_back([&] { events.push_back("up"); });
  trigger->drag.push_back([&] { events.push_back("drag"); });
  trigger->click.push_back([&] { events.push_back("click"); });

  world.press(at({0, 0}));
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  world.frames(30);  // held still: no more events
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  // A move of 3 units adds no event. Once the finger is at 60 it counts as dragging, and each of
  // the two larger moves adds one drag, the second of them although the finger has left the
  // element.
  world.moveTo(at({3, 0}));  // inside the tap threshold
  EXPECT_EQ(events.size(), 1u);
  world.moveTo(at({60, 0}));
  world.moveTo(at({300, 0}));  // off the element: still its drag
  world.release();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "drag", "up"}))
      << "released off the element: no click";
}

TEST_F(PressTest, AFailingBindingIsLoggedAndTheOthersStillRun) {
  int clicks = 0;
  Ref<Button> b = button("Play", {0, 0}, nullptr);
  // The throwing binding is added first, so a click counted by the second one proves that the list
  // goes on after a failure.
  b->onClick.push_back([] { throw MissingReference("reference not set"); });
  b->onClick.push_back([&] { ++clicks; });
  size_t errors = Log::errorCount();
  world.tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Log::errorCount(), errors + 1);
  // The entry joins the component, its object's name, the event and the exception's own message,
  // enough to find the binding that failed.
  EXPECT_TRUE(Log::contains("Button on \"Play\".onClick: reference not set"));
}

}  // namespace
}  // namespace pf
