#pragma once
// The pictures each vehicle is made of (assets/sprites/game/parts.txt), shared by the scenes that
// assemble vehicles and those that drive them.
#include <vector>

#include "platform/core/Math.h"

namespace scenes {

// One part as drawn at scale 1: its centre from the vehicle's centre, its picture size in world
// units and its drawing order (higher in front).
struct VehiclePart {
  const char* art;
  pf::Vec2 offset;
  pf::Vec2 size;
  int order;
};

// Chassis first, then the rear and the front wheel, then the vehicle's own pieces in the order a
// child builds them.
constexpr size_t kChassisPart = 0, kRearWheelPart = 1, kFrontWheelPart = 2;
constexpr int kVehicleCount = 6;
const std::vector<VehiclePart>& vehicleParts(int vehicle);

}  // namespace scenes
