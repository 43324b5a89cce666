// Every control a child can press in a scene answers with a sound, on the press or on the release:
// the controls on show when the scene opens, those that a later step shows (pressed before their
// turn), and the world objects that take presses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HoldTrigger.h"
#include "scenes/Scenes.h"

namespace {

using namespace pf;

bool pressable(const GameObject& o) {
  if (auto b = o.getComponent<Button>(); b && b->enabled() && b->interactable()) return true;
  if (auto t = o.getComponent<EventTrigger>(); t && t->enabled() && (t->handlesPress() || t->handlesClick())) return true;
  auto h = o.getComponent<HoldTrigger>();
  return h && h->enabled();
}

bool pressedInWorld(const GameObject& o) {
  auto c = o.getComponent<Collider2D>();
  return c && c->enabled() && o.getComponent<Script>();
}

Vec3 viewCentre() { return Camera::main()->transform().position(); }

bool inView(Vec3 p) {
  Ref<Camera> cam = Camera::main();
  Vec3 c = cam->transform().position();
  return std::fabs(p.x - c.x) < cam->viewWidth() / 2 && std::fabs(p.y - c.y) < cam->viewHeight() / 2;
}

bool within(Ref<GameObject> o, const GameObject& ancestor) {
  for (; o; o = o->parent())
    if (o.get() == &ancestor) return true;
  return false;
}

bool reachable(const GameObject& o) { return within(raycastUI(o.transform().position()).object, o); }

// The objects that `wanted` picks, in hierarchy order; hidden ones too when `all`.
std::vector<Ref<GameObject>> objects(const std::function<bool(const GameObject&)>& wanted, bool all) {
  std::vector<Ref<GameObject>> out;
  GameObject::forEachRoot([&](const GameObject& root) {
    root.visit([&](const GameObject& o) {
      if (!all && !o.activeInHierarchy()) return false;
      if (wanted(o)) out.push_back(Ref<GameObject>(&o));
      return true;
    });
  });
  return out;
}

// How many times any sound has been started, so far.
uint64_t soundsStarted() {
  uint64_t n = 0;
  GameObject::forEachRoot([&](const GameObject& root) {
    for (const Ref<AudioSource>& s : root.getComponentsInChildren<AudioSource>(true)) n += s->playSerial();
  });
  return n;
}

// Shows `o` with its parents, in view and above its neighbours, as a later step of the scene would.
void bringOut(Ref<GameObject> o) {
  for (Ref<GameObject> p = o; p; p = p->parent()) {
    p->setActive(true);
    p->setSiblingIndex(int(p->parent() ? p->parent()->childCount() : 0));
  }
  Vec3 at = o->transform().position();
  if (!inView(at)) o->transform().setPosition({viewCentre().x, viewCentre().y, at.z});
}

class SceneSoundsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Assets::setRoot(TW_ASSET_DIR);
    Log::setEcho(false);
    registerGameScenes();
  }

  void enter() {
    world_.loadScene(GetParam());
    world_.frames(3);  // the settings loader loads its scene once more on entry
  }

  // Enters the scene afresh for each object `pick` finds there, lets `ready` make it pressable (it
  // says whether it is), presses it for a moment as a finger would, and names the objects that took
  // the press in silence. World objects count when the press reaches them.
  std::vector<std::string> silentOnes(const std::function<std::vector<Ref<GameObject>>()>& pick,
                                      const std::function<bool(Ref<GameObject>)>& ready) {
    std::vector<std::string> silent;
    enter();
    size_t count = pick().size();
    for (size_t i = 0; i < count; ++i) {
      enter();
      std::vector<Ref<GameObject>> now = pick();
      if (now.size() != count) {
        ADD_FAILURE() << "the scene holds other objects on a second entry";
        break;
      }
      Ref<GameObject> target = now[i];
      if (!ready(target)) continue;
      std::string name = target->name;
      bool world = !raycastUI(target->transform().position());
      uint64_t before = soundsStarted();
      world_.press(target->transform().position().xy());
      bool reached = !world || world_.engine().system<InputSystem>()->pressedObject() == target;
      world_.frames(10);
      if (target) world_.moveTo(target->transform().position().xy());  // a finger on it as it moves
      world_.release();
      if (reached && soundsStarted() == before) silent.push_back(name);
    }
    return silent;
  }

  TestWorld world_;
};

using Names = std::vector<std::string>;

TEST_P(SceneSoundsTest, EveryControlOnShowAnswers) {
  auto onShow = [] {
    return objects([](const GameObject& o) { return pressable(o) && inView(o.transform().position()) && reachable(o); },
                   false);
  };
  enter();
  ASSERT_FALSE(onShow().empty());
  EXPECT_EQ(silentOnes(onShow, [](Ref<GameObject>) { return true; }), Names{});
}

// A control that a later step shows, pressed before that step has come, still answers.
TEST_P(SceneSoundsTest, EveryControlAnswersBeforeItsTurn) {
  auto every = [] { return objects(pressable, true); };
  auto shown = [this](Ref<GameObject> c) {
    bringOut(c);
    world_.frames(1);
    return c && c->activeInHierarchy() && reachable(*c);
  };
  EXPECT_EQ(silentOnes(every, shown), Names{});
}

TEST_P(SceneSoundsTest, EveryWorldObjectThatTakesPressesAnswers) {
  auto inWorld = [] {
    return objects([](const GameObject& o) { return pressedInWorld(o) && inView(o.transform().position()); }, false);
  };
  EXPECT_EQ(silentOnes(inWorld, [](Ref<GameObject>) { return true; }), Names{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneSoundsTest, ::testing::ValuesIn(scenes_test::kGameScenes));

}  // namespace
