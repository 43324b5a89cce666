#pragma once
// The parental gate's panel on a canvas of its own above every other canvas of the scene, hidden
// until asked. The scene holds a sound manager (every key answers with the touch sound).
#include <functional>

#include "shell/ParentalGate.h"

namespace scenes {

pf::Ref<ParentalGate> parentalGate();
// A button binding that asks `gate` first and runs `action` once a grown-up has answered.
std::function<void()> behindGate(pf::Ref<ParentalGate> gate, std::function<void()> action);

}  // namespace scenes
