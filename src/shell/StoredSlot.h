#pragma once
// The index stored under `key` among a scene's `count` choices of a kind (`what`: "vehicle",
// "driver", "view"). A stored number outside them (a damaged or foreign preference file) gives 0,
// with an error in the log, instead of a scene without its vehicle, driver or view.
#include <cstddef>
#include <string>

size_t storedSlot(const std::string& key, size_t count, const std::string& scene, const std::string& what = "vehicle");
