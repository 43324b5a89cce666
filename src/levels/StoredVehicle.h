#pragma once
// The slot of the stored "CurrentCar" among a level's `count` vehicles. A stored number that names
// no vehicle there (a damaged or foreign preference file) gives slot 0, with an error in the log,
// instead of a level without its vehicle.
#include <cstddef>
#include <string_view>

size_t storedVehicleSlot(size_t count, std::string_view level);
