#pragma once
// The workshop bays "Cem2", "Dump2", "Oil2", "Builder2" and "Fire2": one builder (WorkshopScene.cpp)
// with a look per bay, and the pieces each group of stages brings (WorkshopStages.cpp,
// WorkshopRepair.cpp, WorkshopService.cpp, WorkshopDecoration.cpp).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

class AssemblyManagerNew;

namespace scenes {

using pf::GameObject;
using pf::Ref;
using pf::Vec2;
using pf::Vec3;

// Drawing orders of the bay, back to front.
namespace workshop_order {
constexpr int kVehicle = 10;  // plus the part's own order
constexpr int kSpots = 30;
constexpr int kPieces = 40;
constexpr int kTools = 50;
constexpr int kHand = 90;
}  // namespace workshop_order

// World units per canvas unit.
constexpr float kCanvasUnit = 10.0f / 720;
// Canvas place of the hold buttons (lift, rollers, fuel, air): left of the middle, clear of the
// places the tools come to on the right.
constexpr Vec2 kHoldButtonAt{-390, -10};

// Where tools wait until their stage calls them in: right of the bay (world), left of the
// close-ups (canvas units).
constexpr float kOffRight = 20;
constexpr Vec2 kOffLeftUI{-1500, -80};

Ref<pf::BoxCollider2D> triggerBox(Ref<GameObject> obj, Vec2 size, bool on = true);
Ref<pf::CircleCollider2D> triggerCircle(Ref<GameObject> obj, float radius, bool on = true);
Ref<GameObject> hiddenImage(std::string name, Ref<GameObject> parent, std::string_view art, Vec2 at, Vec2 size);
// A set of spots tagged `tag` at `places` (world), armed (box collider on) or not.
Ref<GameObject> spots(std::string name, Ref<GameObject> parent, std::string_view art, const char* tag,
                      const std::vector<Vec2>& places, Vec2 size, bool armed);
// A gentle pulse (ScaleHelper2) that runs while `on`.
void pulseWhileIdle(Ref<GameObject> obj, bool on);

// A draggable tool with its drag script, a kinematic body and a trigger box. With `contact`, child
// 0 is the small object of that name (radius in world units) that meets the spots while the tool
// is held.
Ref<GameObject> workshopTool(std::string name, std::string_view art, Vec3 at, Vec2 size, const char* contact = nullptr,
                             float contactRadius = 0.35f, Ref<GameObject> parent = {});

// The tools and spot sets of the washing and cleaning stages; after the vehicles and their photos.
void washingPieces(AssemblyManagerNew& m, Ref<GameObject> ui);
// The second wash pass's foam spots as the child of an assembled vehicle's photo that the first page
// turn arms.
Ref<GameObject> secondPassFoam(Ref<GameObject> photo);
// The repair page (shown once the lift is up): hidden items, debris, pluckers, bin, blower nuts;
// and the nut close-ups, tyres, hammer, dents and paint.
void repairPieces(AssemblyManagerNew& m, Ref<GameObject> ui);
// Filling station, fuel, air, tyre tool and polisher.
void servicePieces(AssemblyManagerNew& m, Ref<GameObject> ui);
// What the tool bar's polisher, air pump and fuel pump slots call in (after the tool bar is built).
void serviceSlots(AssemblyManagerNew& m);
// Decoration pages and stickers.
void decorationPieces(AssemblyManagerNew& m, Ref<GameObject> ui);

}  // namespace scenes
