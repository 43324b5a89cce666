#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace pf {

// Clips by name, each read from "<name>.recipe" in a folder the first time it is asked for and kept
// for the rest of the run; its samples are synthesised when first needed. An unknown name or a broken recipe logs one error and gives a short
// silent clip, so a scene with a bad sound still runs.
class AudioClips {
 public:
  explicit AudioClips(std::filesystem::path directory);

  // From the game's assets/sounds.
  static ClipRef get(std::string_view name);
  static AudioClips& shared();

  ClipRef load(std::string_view name);
  const std::filesystem::path& directory() const { return directory_; }

  static constexpr double kSilentSeconds = 0.1;

 private:
  ClipRef synthesizeFile(const std::string& name);

  std::filesystem::path directory_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace pf
