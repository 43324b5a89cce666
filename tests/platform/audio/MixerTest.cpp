/*
 * Checks mixVoices on short hand-made clips whose output can be worked out on paper. A test fills
 * a list of voices with a clip, position, pitch, volume and loop flag, mixes them into a buffer
 * and compares the samples. The call also moves the voices' positions on, so a second mix over the
 * same voices starts where the first stopped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/Mixer.h"

using namespace pf;

namespace {

ClipRef clipOf(std::vector<float> samples) { return std::make_shared<const AudioClip>("t", std::move(samples)); }

TEST(Mixer, SumsVoicesScaledByVolumeAndResampledByPitch) {
  std::vector<MixVoice> voices = {
      {clipOf({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}), 0, 1.0f, 0.5f, false},
      {clipOf({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}), 0, 2.0f, 1.0f, false},  // every other sample
      {clipOf({0.0f, 1.0f}), 0, 0.5f, 0.2f, true},  // halfway points interpolated
  };
  // Starts at 9 so the sums come out right only if the mix overwrites the buffer instead of adding
  // to it.
  std::vector<float> out(4, 9.0f);
  mixVoices(out, voices, 1.0f);
  // The looping voice at pitch 0.5 reads 0, 0.5, 1, 0.5; the fourth value lies between the last
  // sample and the wrapped first. Volume 0.2 turns these into 0, 0.1, 0.2, 0.1.
  const float expected[] = {0.05f + 0.0f + 0.0f, 0.10f + 0.2f + 0.1f, 0.15f + 0.4f + 0.2f, 0.20f + 0.6f + 0.1f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
  EXPECT_DOUBLE_EQ(voices[0].position, 4);
  EXPECT_DOUBLE_EQ(voices[1].position, 8);
  EXPECT_TRUE(voices[1].finished());
  EXPECT_DOUBLE_EQ(voices[2].position, 2);  // wraps on the next sample
}

TEST(Mixer, AOneShotEndsInSilenceAndALoopWraps) {
  std::vector<MixVoice> voices = {{clipOf({0.5f, 0.5f}), 0, 1, 1, false}};
  std::vector<float> out(4);
  mixVoices(out, voices, 1.0f);
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0, 0}));
  EXPECT_TRUE(voices[0].finished());

  voices = {{clipOf({0.1f, 0.2f, 0.3f}), 1, 1, 1, true}};
  mixVoices(out, voices, 1.0f);
  EXPECT_EQ(out, (std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_FALSE(voices[0].finished());
}

TEST(Mixer, MasterVolumeScalesAndTheSumIsClamped) {
  std::vector<MixVoice> voices = {{clipOf({0.8f, -0.8f, 0.8f}), 0, 1, 1, true}, {clipOf({0.8f, -0.8f, 0.1f}), 0, 1, 1, true}};
  std::vector<float> out(3);
  mixVoices(out, voices, 1.0f);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], -1.0f);
  EXPECT_NEAR(out[2], 0.9f, 1e-6);
  for (auto& v : voices) v.position = 0;
  // The raw first sum is 1.6: scaling before the clamp gives 0.4, while clamping first would give
  // 0.25.
  mixVoices(out, voices, 0.25f);
  EXPECT_NEAR(out[0], 0.4f, 1e-6);
  EXPECT_NEAR(out[2], 0.225f, 1e-6);
}

TEST(Mixer, SilentVoicesAndNoVoicesWriteSilence) {
  std::vector<MixVoice> voices = {{clipOf({0.5f}), 0, 0.0f, 1, true},  // held by pitch 0
                                  {clipOf({0.5f}), 0, 1, 0.0f, true},
                                  {clipOf({}), 0, 1, 1, true},
                                  {nullptr, 0, 1, 1, true}};
  std::vector<float> out(3, 7.0f);
  mixVoices(out, voices, 1.0f);
  EXPECT_EQ(out, (std::vector<float>(3, 0.0f)));
  mixVoices(out, {}, 1.0f);
  EXPECT_EQ(out, (std::vector<float>(3, 0.0f)));
}

}  // namespace
