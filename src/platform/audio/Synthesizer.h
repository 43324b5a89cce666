#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace pf {

// Renders a recipe at the mixer's rate. The same recipe always gives the same samples (noise has
// its own fixed seed, apart from the game's random numbers).
std::vector<float> synthesizeSamples(const SoundRecipe& recipe);
// How many samples synthesizeSamples gives, without making them.
size_t sampleCount(const SoundRecipe& recipe);
// A clip of the recipe, rendered when its samples are first asked for.
ClipRef synthesize(SoundRecipe recipe, std::string name);

}  // namespace pf
