#pragma once
// The slot of the vehicle number stored under `key` ("CurrentCar", "TruckNumber") among a scene's
// `count` vehicles. A stored number that names no vehicle there (a damaged or foreign preference
// file) gives slot 0, with an error in the log, instead of a scene without its vehicle.
#include <cstddef>
#include <string>

size_t storedVehicleSlot(const std::string& key, size_t count, const std::string& scene);
