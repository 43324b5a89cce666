// Every driver in every driving vehicle and in the decoration booth: its face (eyes and lips)
// shows, no picture of the vehicle drawn above the figure lying over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/Vehicles.h"

namespace {

using namespace pf;

struct Box {
  float left, bottom, right, top;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box boundsOf(const SpriteRenderer& sr) {
  const Transform& t = sr.gameObject().transform();
  Vec3 at = t.position(), scale = t.lossyScale();
  float w = sr.size.x * scale.x / 2, h = sr.size.y * scale.y / 2;
  return {at.x - w, at.y - h, at.x + w, at.y + h};
}

bool within(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent().get())
    if (p == &ancestor) return true;
  return false;
}

// The eyes (open and closed) and lips of `figure`, shown or not.
std::vector<Box> faceOf(const GameObject& figure) {
  std::vector<Box> face;
  for (auto& sr : figure.getComponentsInChildren<SpriteRenderer>(true))
    if (&sr->gameObject() != &figure) face.push_back(boundsOf(*sr));
  return face;
}

// Each driver of `vehicle` in turn in its seat: no shown picture drawn above the figure lies over
// its face.
void expectEveryFaceShows(const GameObject& vehicle, const std::string& what) {
  Ref<GameObject> holder = vehicle.child(0)->child(6);
  for (size_t d = 0; d < holder->childCount(); ++d) {
    for (size_t i = 0; i < holder->childCount(); ++i) holder->child(i)->setActive(i == d);
    const GameObject& figure = *holder->child(d);
    const int figureOrder = figure.getComponent<SpriteRenderer>()->sortingOrder();
    const std::vector<Box> face = faceOf(figure);
    for (auto& sr : vehicle.getComponentsInChildren<SpriteRenderer>()) {
      if (within(sr->gameObject(), figure) || !sr->enabled() || sr->color().a == 0 || sr->sortingOrder() <= figureOrder)
        continue;
      Box over = boundsOf(*sr);
      EXPECT_FALSE(std::any_of(face.begin(), face.end(), [&](const Box& b) { return b.overlaps(over); }))
          << what << " driver " << d << ": " << sr->sprite << " lies over the face";
    }
  }
}

TEST(VehicleDriver, EveryDriversFaceShowsInEveryVehicle) {
  for (int v = 0; v < scenes::kVehicleCount; ++v) {
    TestWorld w;
    Ref<GameObject> vehicle;
    w.build([&] { vehicle = instantiate(scenes::vehicleTemplate(v), {0, 0, 0}, {}); });
    expectEveryFaceShows(*vehicle, "vehicle " + std::to_string(v));
  }
}

// The booth's paint covers the cab; the driver stays in front of it.
TEST(VehicleDriver, EveryDriversFaceShowsInTheDecorationBooth) {
  registerGameScenes();
  TestWorld w;
  PlayerPrefs::setInt("isDeco", 1);
  w.loadScene("Level0");
  w.frames(2);
  Ref<GameObject> vehicle = GameObject::find("BuilderTruck(Clone)");
  ASSERT_TRUE(vehicle && vehicle->child(0)->findChild("Paint"));
  expectEveryFaceShows(*vehicle, "the booth's vehicle");
}

}  // namespace
