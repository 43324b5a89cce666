/*
 * Holds the measured art of the six vehicles as one constant table and hands out a vehicle's row
 * by its index. The assembling scene numbers outlines and loose parts by their place in the row,
 * while the driving code takes the wheels from places 1 and 2 and the roof from the highest
 * picture edge. Moving a part within its row therefore changes all of these.
 */
#include "scenes/VehicleArt.h"

#include "platform/core/Errors.h"

namespace scenes {

const std::vector<VehiclePart>& vehicleParts(int vehicle) {
  // Built on the first call and kept, so the returned references stay valid between calls. Wheels
  // share one ground line: a truck's reaches -0.60 - 1.02 / 2 = -1.11, the tractor's big one -0.28
  // - 1.66 / 2 = -1.11. The mixer's drum sets its roof at 0.95 + 2.08 / 2 = 1.99.
  static const std::vector<std::vector<VehiclePart>> list = {
      {{"truck_mixer_chassis", {0.01f, -0.03f}, {4.19f, 0.84f}, 0},
       {"truck_mixer_wheel", {-1.15f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_mixer_wheel", {1.22f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_mixer_tank", {0.04f, -0.32f}, {1.28f, 0.48f}, 3},
       {"truck_mixer_drum", {-0.67f, 0.95f}, {2.74f, 2.08f}, 1},
       {"truck_mixer_cab", {1.29f, 0.54f}, {1.53f, 1.66f}, 4}},
      {{"truck_dump_chassis", {0.01f, -0.03f}, {4.19f, 0.84f}, 0},
       {"truck_dump_wheel", {-1.15f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_dump_wheel", {1.22f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_dump_toolbox", {0.04f, -0.32f}, {1.20f, 0.52f}, 3},
       {"truck_dump_bed", {-0.76f, 0.61f}, {2.82f, 1.40f}, 1},
       {"truck_dump_cab", {1.29f, 0.54f}, {1.53f, 1.66f}, 4}},
      {{"truck_fire_chassis", {0.01f, -0.03f}, {4.19f, 0.84f}, 0},
       {"truck_fire_wheel", {-1.15f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_fire_wheel", {1.22f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_fire_body", {-0.73f, 0.45f}, {2.64f, 1.12f}, 1},
       {"truck_fire_cab", {1.29f, 0.62f}, {1.53f, 1.82f}, 4},
       {"truck_fire_cannon", {-1.23f, 1.56f}, {1.17f, 0.82f}, 3},
       {"truck_fire_ladder", {-0.51f, 1.11f}, {3.02f, 0.66f}, 2}},
      {{"truck_oil_chassis", {0.01f, -0.03f}, {4.19f, 0.84f}, 0},
       {"truck_oil_wheel", {-1.15f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_oil_wheel", {1.22f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_oil_tank", {-0.74f, 0.66f}, {2.70f, 1.50f}, 1},
       {"truck_oil_hose", {-1.72f, 0.04f}, {1.02f, 1.29f}, 2},
       {"truck_oil_cab", {1.29f, 0.57f}, {1.53f, 1.73f}, 4}},
      {{"truck_builder_chassis", {0.01f, -0.03f}, {4.19f, 0.84f}, 0},
       {"truck_builder_wheel", {-1.15f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_builder_wheel", {1.22f, -0.60f}, {1.02f, 1.02f}, 5},
       {"truck_builder_pallet", {-1.11f, 0.47f}, {1.58f, 0.70f}, 1},
       {"truck_builder_crane", {-0.79f, 0.64f}, {2.67f, 1.58f}, 2},
       {"truck_builder_cab", {1.29f, 0.62f}, {1.53f, 1.82f}, 4}},
      {{"truck_tractor_chassis", {-0.07f, 0.28f}, {4.05f, 1.31f}, 0},
       {"truck_tractor_wheel_big", {-1.00f, -0.28f}, {1.66f, 1.66f}, 5},
       {"truck_tractor_wheel", {1.28f, -0.62f}, {0.98f, 0.98f}, 5},
       {"truck_tractor_seat", {-1.14f, 0.58f}, {0.82f, 1.17f}, 1},
       {"truck_tractor_cab", {-0.90f, 1.20f}, {1.82f, 1.70f}, 2},
       {"truck_tractor_exhaust", {0.69f, 1.15f}, {0.40f, 1.00f}, 3}},
  };
  // The sign is tested before the cast, which would turn -1 into a huge size_t; 6 is the first
  // index too high.
  if (vehicle < 0 || size_t(vehicle) >= list.size())
    throw pf::IndexOutOfRange("no vehicle " + std::to_string(vehicle));
  return list[size_t(vehicle)];
}

}  // namespace scenes
