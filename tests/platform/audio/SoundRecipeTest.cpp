/*
 * Feeds recipe text to parseSoundRecipe and checks the parsed clip settings, layers, notes and
 * timing, or the text of the FormatError it throws. Clip settings come before the first layer, and
 * a wave name opens a layer that takes the settings below it. The last two tests check note
 * pitches and envelope levels without a parse.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundRecipe.h"
#include "platform/core/Errors.h"

using namespace pf;

namespace {

// Turns a parse into a string so a table can compare it: the error's message, or a marker that
// matches no expected message if nothing was thrown. Other exception types pass through and fail
// the test.
std::string errorOf(const std::string& text) {
  try {
    parseSoundRecipe(text, "test.recipe");
  } catch (const FormatError& e) {
    return e.what();
  }
  return "(parsed)";
}

TEST(SoundRecipe, ReadsClipSettingsLayersNotesAndComments) {
  SoundRecipe r = parseSoundRecipe(
      "# a tune\n"
      "volume 0.5\n"
      "loop\n"
      "\n"
      "square   # the lead\n"
      "  notes 120 C4 F#4:2 - Bb3:0.5\n"
      "  envelope 0.01 0.1 0.5 0.2\n"
      "  lowpass 2000 500\n"
      "noise\n"
      "  start 0.25\n"
      "  duration 0.05\n"
      "  highpass 3000\n"
      "  repeat 8 0.5\n",
      "tune.recipe");
  EXPECT_FLOAT_EQ(r.volume, 0.5f);
  EXPECT_TRUE(r.loop);
  ASSERT_EQ(r.layers.size(), 2u);

  const SoundLayer& lead = r.layers[0];
  EXPECT_EQ(lead.wave, Wave::Square);
  EXPECT_EQ(lead.line, 5);
  ASSERT_EQ(lead.notes.size(), 4u);
  EXPECT_NEAR(*lead.notes[0].frequency, 261.63f, 0.01f);
  EXPECT_FLOAT_EQ(lead.notes[1].beats, 2);
  EXPECT_FALSE(lead.notes[2].frequency);
  EXPECT_FLOAT_EQ(lead.holdTime(), 2.25f);  // 4.5 beats at 120 a minute
  EXPECT_FLOAT_EQ(lead.lowpass->to, 500);
  EXPECT_FLOAT_EQ(lead.envelope.sustain, 0.5f);

  const SoundLayer& hat = r.layers[1];
  EXPECT_EQ(hat.repeats, 8);
  // Eight repeats have seven gaps: the last hold starts at 0.25 + 3.5 and ends 0.05 later, at 3.8
  // seconds.
  EXPECT_FLOAT_EQ(hat.holdEnd(), 0.25f + 7 * 0.5f + 0.05f);
  // A loop lasts until the last hold ends; releases wrap around.
  EXPECT_FLOAT_EQ(r.clipLength(), 3.8f);
}

TEST(SoundRecipe, LengthDefaultsToTheLastReleaseAndCanBeSet) {
  SoundRecipe r = parseSoundRecipe("sine\n pitch 440\n start 0.5\n duration 0.25\n envelope 0 0 1 0.25\n", "a");
  // Without a loop the release counts as well: 0.5 start + 0.25 hold + 0.25 release.
  EXPECT_FLOAT_EQ(r.clipLength(), 1.0f);
  r = parseSoundRecipe("length 2\nsine\n pitch 440\n", "a");
  EXPECT_FLOAT_EQ(r.clipLength(), 2.0f);
}

TEST(SoundRecipe, ErrorsNameTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"sine\n pitch 440\n pich 3\n", "test.recipe line 3: unknown setting \"pich\""},
      {"sine\n pitch fast\n", "line 2: \"fast\" is not a number"},
      {"sine\n pitch 440x\n", "line 2: \"440x\" is not a number"},
      {"sine\n pitch 440 550 660\n", "line 2: \"pitch\" takes 1 to 2 values, got 3"},
      {"sine\n pitch 0\n", "line 2: \"pitch\" value 0 is outside"},
      {"sine\n pitch 440\n gain 1.5\n", "line 3: \"gain\" value 1.5 is outside 0 to 1"},
      {"sine\n pitch nan\n", "line 2: \"nan\" is not a number"},
      {"\n\nsine\n duration 0.2\n", "line 3: this layer needs a pitch or notes"},
      {"noise\n pitch 300\n", "line 2: noise has no pitch"},
      {"triangle\n notes 120 C4 H4\n", "line 2: \"H4\" is not a note"},
      {"triangle\n notes 120 C4:0\n", "line 2: \"notes\" value 0 is outside"},
      {"triangle\n notes 120\n", "line 2: \"notes\" takes a tempo and at least one note"},
      {"pitch 440\nsine\n", "line 1: unknown setting \"pitch\" (layer settings follow"},
      {"sine\n pitch 440\nvolume 0.5\n", "line 3: \"volume\" is a clip setting"},
      {"loop 2\nsine\n pitch 9\n", "line 1: \"loop\" takes 0 values, got 1"},
      {"sine\n pitch 440\n duration 59\n repeat 10 1\n", "line 1: this layer lasts longer than 60 seconds"},
      {"# only a comment\n", "test.recipe: no layers"},
      {"", "test.recipe: no layers"},
  };
  // Messages are matched as substrings, so the table may leave out the file name or the tail. In
  // the 60-second case the tenth repeat starts at 9 and holds for 59, which makes 68.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << errorOf(c.text);
  }
}

TEST(SoundRecipe, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    float hertz;
  } cases[] = {{"A4", 440}, {"C4", 261.626f}, {"F#5", 739.989f}, {"Bb3", 233.082f}, {"C0", 16.352f}, {"B8", 7902.13f}};
  // The tolerance is a ten-thousandth of the pitch, since a fixed one would be too loose for C0 or
  // too tight for B8.
  for (const Case& c : cases) EXPECT_NEAR(*noteFrequency(c.name), c.hertz, c.hertz * 1e-4f) << c.name;
  for (const char* bad : {"", "A", "H4", "a4", "A#", "A9", "C#b4", "A44"}) EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(SoundRecipe, EnvelopeRisesHoldsAndReleasesFromWhereItWas) {
  Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.level(0.05f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.level(0.15f, 1), 0.75f);
  EXPECT_FLOAT_EQ(e.level(0.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.level(1.1f, 1), 0.25f);
  EXPECT_FLOAT_EQ(e.level(1.3f, 1), 0);
  // The release starts at level 0.5, and a quarter of its 0.2 seconds has passed, leaving 0.5 *
  // 0.75.
  EXPECT_FLOAT_EQ(e.level(0.1f, 0.05f), 0.375f);  // released during the attack, from half way up
}

}  // namespace
