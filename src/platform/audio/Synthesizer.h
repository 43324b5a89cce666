#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace pf {

// Renders a recipe into a clip at the mixer's rate. The same recipe always gives the same samples
// (noise has its own fixed seed, apart from the game's random numbers).
AudioClip synthesize(const SoundRecipe& recipe, std::string name);

}  // namespace pf
