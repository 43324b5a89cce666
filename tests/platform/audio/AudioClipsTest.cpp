/*
 * Checks how named sounds are made from recipe files and handed out as shared clips. One group
 * builds its own library over a temporary folder with a good and a broken recipe; the other goes
 * through the global AudioClips::get and the game's real sounds. A sound that cannot be made still
 * yields a clip, a silent one, so callers have something to play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"

using namespace pf;

namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes.
    dir = std::filesystem::temp_directory_path() / ("tw_audio_clips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    write("beep", "sine\n pitch 440\n duration 0.2\n");
    write("broken", "sine\n pitch loud\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".recipe")) << text; }
  // Also true for a clip without samples, so the length is checked separately where silence is
  // expected.
  static bool isSilent(const ClipRef& clip) {
    return std::all_of(clip->samples().begin(), clip->samples().end(), [](float s) { return s == 0; });
  }

  std::filesystem::path dir;
};

TEST_F(AudioClipsTest, SynthesisesOnceAndSharesTheClip) {
  AudioClips library(dir);
  ClipRef first = library.load("beep");
  EXPECT_EQ(first->name, "beep");
  EXPECT_FALSE(isSilent(first));
  // With the recipe gone, the second load can succeed only from what the library kept.
  std::filesystem::remove(dir / "beep.recipe");
  EXPECT_EQ(library.load("beep"), first);
}

TEST_F(AudioClipsTest, AMissingBadOrBrokenSoundLogsOneErrorAndIsSilent) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"nothing", "sound \"nothing\": no recipe"},
      {"broken", "sound \"broken\": broken.recipe line 2: \"loud\" is not a number; playing silence"},
      {"../beep", "sound \"../beep\": not a sound name"},
      {"", "sound \"\": not a sound name"},
  };
  AudioClips library(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear();
    ClipRef clip = library.load(c.name);
    // The second load must add no error: a failure is remembered just like a good clip. The log is
    // cleared for each case, so the count of 1 covers these two calls.
    library.load(c.name);
    EXPECT_TRUE(Log::contains(c.message));
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_TRUE(isSilent(clip));
    EXPECT_NEAR(clip->length(), AudioClips::kSilentSeconds, 1e-3);
  }
}

TEST(AudioClipsShared, FindsTheGameSounds) {
  Log::clear();
  // Has to come before the first get, which looks for the recipes under this root.
  Assets::setRoot(TW_ASSET_DIR);
  ClipRef coin = AudioClips::get("coin");
  EXPECT_GT(coin->samples().size(), 0u);
  EXPECT_EQ(AudioClips::get("coin"), coin);
  EXPECT_EQ(Log::errorCount(), 0u);
}

// Every recipe the game ships is heard: it reads without an error and gives a sound within full scale.
TEST(AudioClipsShared, EveryGameSoundIsHeard) {
  Log::clear();
  Assets::setRoot(TW_ASSET_DIR);
  // Counted so that an empty folder fails the test instead of passing without a sound checked.
  int recipes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Assets::path("sounds"))) {
    if (entry.path().extension() != ".recipe") continue;
    ++recipes;
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ClipRef clip = AudioClips::get(name);
    float peak = 0;
    // The absolute value is taken because a wave swings below zero as well, and full scale is 1 on
    // either side.
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_GT(recipes, 0);
  EXPECT_EQ(Log::errorCount(), 0u);
}

}  // namespace
