#pragma once
// Sound recipes: a clip described in a few lines of text and synthesised at start-up.
//
//   # a comment (a '#' that starts a word; "F#4" is a note)
//   volume 0.5          gain of the whole clip, 0..1 (default 1)
//   length 1.5          clip length in seconds (default: until the last layer has died away;
//                       for a loop: the end of the last layer's hold, releases not counted)
//   loop                the clip repeats: whatever sounds past its end wraps onto its start, so a
//                       tune's last release and a held tone's tail run on over the loop point
//                       (a tone whose frequency times the length is whole loops without a seam)
//
//   sine | square | triangle | saw | noise     starts a layer; the lines below it set it:
//     pitch HZ [HZ2]          frequency, gliding exponentially to HZ2 over each hold (not noise)
//     notes BPM NOTE...       a tune instead of a pitch: C4, F#5, Bb3 or - (a rest), each with an
//                             optional :BEATS (default 1); each note holds for its beats
//     start S                 when the layer begins, in seconds (default 0)
//     duration S              how long each sounding holds before its release (default 0.1)
//     envelope A D S R        attack and decay seconds, sustain level 0..1, release seconds
//                             (default 0.005 0 1 0.02: no clicks at the ends)
//     gain G                  0..1 (default 1)
//     vibrato HZ SEMITONES    a pitch wobble
//     lowpass HZ [HZ2]        two-pole low-pass, its cutoff gliding to HZ2 over each hold
//     highpass HZ             one-pole high-pass
//     repeat N SECONDS        the layer sounds N times, SECONDS apart
//
// Layers are summed; a clip that would peak above 1 is scaled down to peak at 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A value that glides exponentially from `from` to `to` over a hold.
struct Glide {
  float from = 0, to = 0;
  float at(float fraction) const;
};

struct Envelope {
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
  // Level at `t` seconds into a sounding that holds for `hold` seconds.
  float level(float t, float hold) const;
};

struct Note {
  std::optional<float> frequency;  // empty for a rest
  float beats = 1;
};

struct SoundLayer {
  Wave wave = Wave::Sine;
  int line = 0;  // where the layer starts in its recipe, for messages
  std::optional<Glide> pitch;
  float tempo = 0;  // beats per minute of `notes`
  std::vector<Note> notes;
  float start = 0;
  float duration = 0.1f;
  Envelope envelope;
  float gain = 1;
  float vibratoRate = 0, vibratoDepth = 0;
  std::optional<Glide> lowpass;
  std::optional<float> highpass;
  int repeats = 1;
  float repeatInterval = 0;

  // Seconds one sounding holds (the notes' total for a tune).
  float holdTime() const;
  // When the last sounding stops holding / has died away, from the clip's start.
  float holdEnd() const;
  float end() const { return holdEnd() + envelope.release; }
};

struct SoundRecipe {
  float volume = 1;
  std::optional<float> length;
  bool loop = false;
  std::vector<SoundLayer> layers;

  float clipLength() const;
};

// Parses a recipe; throws FormatError naming `source`, the line and the reason.
SoundRecipe parseSoundRecipe(std::string_view text, std::string_view source);

// The frequency of a note name (A4 = 440 Hz); empty when `name` is not a note.
std::optional<float> noteFrequency(std::string_view name);

}  // namespace pf
