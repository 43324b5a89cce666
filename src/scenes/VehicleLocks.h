#pragma once
// The vehicle lock keys of the selection scene (each lock's name: its price in coins).
#include <string>
#include <vector>

namespace scenes {
std::vector<std::string> vehicleLockKeys();
}
