// The real "Level0": what is painted and stuck on in the booth is on the vehicle in the race.
#include "driving/StartPoint.h"
#include "levels/DecoManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

namespace pf::test {
namespace {

const Color kPaintBlue = Color::hex(0x3d8bff);
const Color kCabPurple = Color::hex(0x9552d9);
const Color kStarYellow = Color::hex(0xffd23c);
constexpr Vec3 kCabPanel{0.70f, 0.20f, 0};  // on the cab below its window, clear of the face

class DecorationSceneTest : public RenderFixture {
 protected:
  // The preference is stored before the load, so the scene already finds it set when it starts up.
  void SetUp() override {
    registerLevel0Scene();
    render().setOutputSize(640, 360);
    PlayerPrefs::setInt("isDeco", 1);
    world.loadScene("Level0");
    world.frames(3);
  }
  // Puts an empty builder in place of the real scene, so a later test that loads this name does
  // not build it.
  void TearDown() override {
    SceneManager::registerScene("Level0", [] {});
  }

  // Steps one frame first, so that changes made since the last one are drawn. The point is local
  // to the object, so the same spot is sampled wherever vehicle and camera have moved.
  Pixel pixelAt(Ref<GameObject> obj, Vec3 local) {
    world.frames(1);
    Frame f = capture();
    Vec2 p = Camera::main()->worldToScreen(obj->transform().transformPoint(local));
    return f.at(int(p.x), int(p.y));
  }
  Ref<GameObject> body() { return StartPoint::Instance->carBody(); }
};

TEST_F(DecorationSceneTest, PaintAndStickersFromTheBoothAreOnTheVehicleInTheRace) {
  DecoManager& deco = *DecoManager::Instance;
  EXPECT_TRUE(pixelAt(body(), kCabPanel).near(kCabPurple, 30));

  EventSystem::setSelected(GameObject::find("Color4"));
  deco.selectColor();
  // Reports the first thirty masks to the manager directly, with no tool dragged across them.
  for (int i = 0; i < 30; ++i) deco.ColorMaskCollider(deco.Tools[0], deco.masksParent[0]->child(size_t(i)));
  deco.Drag->name = "Drag";
  deco.Drag->getComponent<SpriteRenderer>()->sprite = scenes::art("sticker_star");
  deco.Drag->transform().setPosition(body()->transform().transformPoint({-0.6f, 0.9f, 0}));
  deco.Past();
  // Kept before the race begins, so that the very object stuck on in the booth is sampled again at
  // the end.
  Ref<GameObject> sticker = deco.temp;
  EXPECT_TRUE(pixelAt(body(), kCabPanel).near(kPaintBlue, 30));

  deco.RaceSlection();
  deco.startRace();
  world.seconds(1);
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.4f);
  EXPECT_EQ(StartPoint::Instance->CurrentCar->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(pixelAt(body(), kCabPanel).near(kPaintBlue, 30));
  EXPECT_TRUE(pixelAt(sticker, {}).near(kStarYellow, 30));
}

}  // namespace
}  // namespace pf::test
