#pragma once
// The six driving vehicles as templates. A copy is the vehicle object:
//   child 0  the body: CarController, rigid body, looping engine sound; tagged "Player"
//            its children: 0 art, 1 centre of mass, 2 dust position, 3 dust, 4 rocket flame,
//            5 "DeadTrigger", 6 driver holder (one figure per driver, all hidden but figure 0),
//            7 "CoinTrigger", then the mud overlay as its last child (a mud sprite per child,
//            transparent)
//   child 1  rear wheel (driven), child 2 front wheel, each on a wheel joint of the body
// Every collider of a vehicle sits on the "Ignore Raycast" layer, so the ground probe only finds the
// road under it.
#include "platform/core/Scene.h"

namespace scenes {

constexpr int kVehicleCount = 6;

// Per-vehicle handling, applied to the body's controller and physics when the template is built.
struct VehicleTuning {
  float maxSpeed;
  float rotateForce;
  float bodyMass;
  float motorTorque;  // the driven joint's max motor torque
};

// Vehicle `index` in the stored vehicle numbering (0 mixer ... 5 tractor); throws
// pf::IndexOutOfRange for any other index.
const VehicleTuning& vehicleTuning(int index);
pf::Template vehicleTemplate(int index);

}  // namespace scenes
