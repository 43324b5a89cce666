#pragma once
// The six driving vehicles as templates. A copy is the vehicle object:
//   child 0  the body: CarController, rigid body, looping engine sound, a 3D box for the finish
//            triggers; tagged "Player". Its children: 0 art, 1 centre of mass, 2 dust position,
//            3 dust, 4 rocket flame, 5 "DeadTrigger" (a roof sensor), 6 driver holder (a figure
//            for each driver 0 to 5, all hidden but figure 0), 7 "CoinTrigger" (the solid hull,
//            which pickups, carriers and hazards meet), on the trucks 8 "CabEyes" (the
//            windscreen's eyes drawn over the driver), and last the mud overlay (clear mud sprites,
//            one per child)
//   child 1  rear wheel (driven), child 2 front wheel, each on a wheel joint of the body
// Every collider of a vehicle sits on the "Ignore Raycast" layer (the roof sensor on a layer of its
// own), so the ground probe only finds the road under it.
#include "platform/core/Scene.h"
#include "scenes/VehicleArt.h"

namespace scenes {

// Per-vehicle handling, applied to the body's controller and driven joint when the template is
// built. Every body weighs 14 with gravity scale 2.1, the values the set pieces restore.
struct VehicleTuning {
  float maxSpeed;
  float rotateForce;
  float motorTorque;  // the driven joint's max motor torque
};

// Vehicle `index` in the stored vehicle numbering (0 mixer ... 5 tractor); throws
// pf::IndexOutOfRange for any other index.
const VehicleTuning& vehicleTuning(int index);
// The collision layer of the vehicles' roof sensors.
inline constexpr const char* kRoofLayer = "Roof";
// Top of vehicle `index`'s pictures above its body's centre; throws like vehicleTuning.
float vehicleRoof(int index);
pf::Template vehicleTemplate(int index);
// Draws the driver figures of the vehicle `body` from `order` up and the cab's eyes above them,
// for what covers the cab (a booth's paint) without covering the driver.
void raiseDriver(pf::Ref<pf::GameObject> body, int order);
// Every picture of `parts` but the wheels, under a child "Art" of `body`.
pf::Ref<pf::GameObject> partsArt(pf::Ref<pf::GameObject> body, const std::vector<VehiclePart>& parts);

}  // namespace scenes
