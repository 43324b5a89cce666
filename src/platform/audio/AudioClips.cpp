/*
 * Resolves a sound name to a shared clip and keeps the result, so later requests for that name get
 * the same object. A miss checks the name, reads the recipe text and parses it at once, while the
 * samples wait for their first use. Failures end in a silent clip, so callers need no null check.
 * The map has no lock, so calls to one library must not overlap.
 */
#include "platform/audio/AudioClips.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"

namespace pf {
namespace {

// Names are plain words, so a name can never reach outside the sounds folder.
bool isPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

ClipRef silentClip(const std::string& name) {
  // 0.1 s at 44100 samples a second makes 4410 zeros.
  return std::make_shared<const AudioClip>(
      name, std::vector<float>(size_t(AudioClips::kSilentSeconds * AudioClip::kSampleRate), 0.0f));
}

}  // namespace

AudioClips::AudioClips(std::filesystem::path directory) : directory_(std::move(directory)) {}

AudioClips& AudioClips::shared() {
  static AudioClips library(Assets::path("sounds"));
  return library;
}

ClipRef AudioClips::get(std::string_view name) { return shared().load(name); }

ClipRef AudioClips::load(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::string key(name);
  ClipRef clip = synthesizeFile(key);
  clips_.emplace(key, clip);
  return clip;
}

ClipRef AudioClips::synthesizeFile(const std::string& name) {
  if (!isPlainName(name)) {
    Log::error("sound \"" + name + "\": not a sound name (letters, digits, _ and - only); playing silence");
    return silentClip(name);
  }
  std::filesystem::path file = directory_ / (name + ".recipe");
  std::ifstream in(file);
  if (!in) {
    Log::error("sound \"" + name + "\": no recipe " + file.string() + "; playing silence");
    return silentClip(name);
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // Read and checked now, so that a broken recipe is reported at once; played sounds only later.
    return synthesize(parseSoundRecipe(text.str(), file.filename().string()), name);
  } catch (const std::exception& e) {
    Log::error("sound \"" + name + "\": " + e.what() + "; playing silence");
    return silentClip(name);
  }
}

}  // namespace pf
