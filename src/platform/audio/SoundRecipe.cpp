/*
 * Turns recipe text into a SoundRecipe and answers the timing and level questions the renderer
 * asks of it. The first word of each line decides where it goes: a wave name opens a layer, while
 * other words set the clip until a layer exists and the newest layer from then on. Line keeps the
 * words with their position, so a range check made while reading a value can throw a FormatError
 * that names the place. Checks on a whole layer wait until the text is read, because a layer's
 * settings may come in any order.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Errors.h"

namespace pf {
namespace {

// Keeps a mistyped recipe from asking for minutes of samples.
constexpr float kMaxClipSeconds = 60;
// Bounds pitch, vibrato rate and filter cutoffs alike, since they are all read through hertz().
constexpr float kMaxFrequency = 20000;
constexpr int kMaxRepeats = 1000;

// One recipe line: words[0] is the keyword, so values are numbered from 1. `source` is only a view
// and must outlive the Line.
struct Line {
  std::string_view source;
  int lineNumber;
  std::vector<std::string> words;

  [[noreturn]] void fail(const std::string& why) const {
    throw FormatError(std::string(source) + " line " + std::to_string(lineNumber) + ": " + why);
  }
  // Needs at least the keyword in words, or size() - 1 would wrap round; the parser skips blank
  // lines for this reason.
  void expectArgs(size_t min, size_t max) const {
    size_t n = words.size() - 1;
    if (n < min || n > max) {
      std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
      fail("\"" + words[0] + "\" takes " + want + " value" + (max == 1 ? "" : "s") + ", got " + std::to_string(n));
    }
  }
  float value(size_t i, float min, float max) const { return number(words[i], min, max); }
  float number(const std::string& w, float min, float max) const {
    float v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars stops at the first character it cannot use, so the end test refuses "0.5s". It
    // does accept "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
      fail("\"" + w + "\" is not a number");
    if (v < min || v > max) {
      std::ostringstream range;
      range << min << " to " << max;
      fail("\"" + words[0] + "\" value " + w + " is outside " + range.str());
    }
    return v;
  }
  float seconds(size_t i) const { return value(i, 0, kMaxClipSeconds); }
  float level(size_t i) const { return value(i, 0, 1); }
  // Zero is kept out because Glide::at divides by `from`.
  float hertz(size_t i) const { return value(i, 1e-3f, kMaxFrequency); }
  Glide glide(size_t first) const {
    float from = hertz(first);
    return {from, words.size() > first + 1 ? hertz(first + 1) : from};
  }
};

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

std::optional<Wave> waveNamed(std::string_view name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

// Splits "C4:0.5" into the name C4 and half a beat. Without a colon the whole word is the name and
// beats stays 1; "-:2" leaves the frequency empty for a rest of two beats.
Note parseNote(const Line& line, const std::string& word) {
  auto colon = word.find(':');
  std::string name = word.substr(0, colon);
  Note note;
  if (name != "-") {
    note.frequency = noteFrequency(name);
    if (!note.frequency) line.fail("\"" + name + "\" is not a note (C4, F#5, Bb3 or - for a rest)");
  }
  if (colon != std::string::npos) {
    note.beats = line.number(word.substr(colon + 1), 1.0f / 64, 64);
  }
  return note;
}

// Applies one setting to the newest layer. A key given twice overwrites its earlier value, which
// is why "notes" clears the list first.
void parseLayerKey(const Line& line, SoundLayer& layer) {
  const std::string& key = line.words[0];
  if (key == "pitch") {
    line.expectArgs(1, 2);
    if (layer.wave == Wave::Noise) line.fail("noise has no pitch; shape it with lowpass and highpass");
    layer.pitch = line.glide(1);
  } else if (key == "notes") {
    if (line.words.size() < 3) line.fail("\"notes\" takes a tempo and at least one note");
    if (layer.wave == Wave::Noise) line.fail("noise cannot play notes");
    // The lower bound keeps the tempo off zero, as holdTime and the renderer divide by it.
    layer.tempo = line.value(1, 1, 1000);
    layer.notes.clear();
    for (size_t i = 2; i < line.words.size(); ++i) layer.notes.push_back(parseNote(line, line.words[i]));
  } else if (key == "start") {
    line.expectArgs(1, 1);
    layer.start = line.seconds(1);
  } else if (key == "duration") {
    line.expectArgs(1, 1);
    layer.duration = line.seconds(1);
  } else if (key == "envelope") {
    line.expectArgs(4, 4);
    layer.envelope = {line.seconds(1), line.seconds(2), line.level(3), line.seconds(4)};
  } else if (key == "gain") {
    line.expectArgs(1, 1);
    layer.gain = line.level(1);
  } else if (key == "vibrato") {
    line.expectArgs(2, 2);
    layer.vibratoRate = line.hertz(1);
    layer.vibratoDepth = line.value(2, 0, 24);
  } else if (key == "lowpass") {
    line.expectArgs(1, 2);
    layer.lowpass = line.glide(1);
  } else if (key == "highpass") {
    line.expectArgs(1, 1);
    layer.highpass = line.hertz(1);
  } else if (key == "repeat") {
    line.expectArgs(2, 2);
    layer.repeats = int(line.value(1, 1, kMaxRepeats));
    layer.repeatInterval = line.seconds(2);
  } else if (key == "volume" || key == "length" || key == "loop") {
    // These keys are recognised only to give a more helpful message than "unknown setting".
    line.fail("\"" + key + "\" is a clip setting; put it before the first layer");
  } else {
    line.fail("unknown setting \"" + key + "\"");
  }
}

void parseClipKey(const Line& line, SoundRecipe& recipe) {
  const std::string& key = line.words[0];
  if (key == "volume") {
    line.expectArgs(1, 1);
    recipe.volume = line.level(1);
  } else if (key == "length") {
    line.expectArgs(1, 1);
    recipe.length = line.value(1, 1e-3f, kMaxClipSeconds);
  } else if (key == "loop") {
    line.expectArgs(0, 0);
    recipe.loop = true;
  } else {
    line.fail("unknown setting \"" + key + "\" (layer settings follow a sine, square, triangle, saw or noise line)");
  }
}

// The Line built here has no words, which is enough because fail() reads only the source and
// number. The number is that of the layer's wave line.
void checkLayer(std::string_view source, const SoundLayer& layer) {
  Line at{source, layer.line, {}};
  if (layer.wave != Wave::Noise && !layer.pitch && layer.notes.empty()) at.fail("this layer needs a pitch or notes");
  // Values that pass one by one can still add up to too much: start 50 and duration 20 end beyond
  // 70 seconds.
  if (layer.end() > kMaxClipSeconds) at.fail("this layer lasts longer than " + std::to_string(int(kMaxClipSeconds)) + " seconds");
}

}  // namespace

// Equal steps of time give equal ratios: from 200 to 800, halfway is 200 * 4^0.5 = 400. The clamp
// holds the value at `to` during the release, when the fraction passes 1.
float Glide::at(float fraction) const {
  if (from == to) return from;
  return from * std::pow(to / from, std::clamp(fraction, 0.0f, 1.0f));
}

float Envelope::level(float t, float hold) const {
  auto held = [this](float s) {
    if (s < attack) return s / attack;
    if (s < attack + decay) return 1 - (1 - sustain) * (s - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < hold) return held(t);
  if (t >= hold + release) return 0;
  return held(hold) * (1 - (t - hold) / release);
}

float SoundLayer::holdTime() const {
  if (notes.empty()) return duration;
  float beats = 0;
  for (const Note& n : notes) beats += n.beats;
  return beats * 60 / tempo;
}

// With start 1, three repeats 2 seconds apart and a hold of 0.1, this is 1 + 4 + 0.1 = 5.1.
float SoundLayer::holdEnd() const { return start + float(repeats - 1) * repeatInterval + holdTime(); }

float SoundRecipe::clipLength() const {
  if (length) return *length;
  float end = 0;
  for (const SoundLayer& l : layers) end = std::max(end, loop ? l.holdEnd() : l.end());
  return end;
}

// Bb3 is 11 - 1 = 10 semitones above C, so midi is 4 * 12 + 10 = 58, eleven semitones below A4 at
// 69, or about 233 Hz.
std::optional<float> noteFrequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // The length is tested first, so "A#" fails before a missing octave digit is read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  int midi = (name[i] - '0' + 1) * 12 + semitone;
  return 440.0f * std::pow(2.0f, float(midi - 69) / 12);
}

SoundRecipe parseSoundRecipe(std::string_view text, std::string_view source) {
  SoundRecipe recipe;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    // The number goes up before blank lines are skipped, so messages match the line in the text.
    Line line{source, ++number, splitWords(raw)};
    if (line.words.empty()) continue;
    if (auto wave = waveNamed(line.words[0])) {
      line.expectArgs(0, 0);
      SoundLayer& layer = recipe.layers.emplace_back();
      layer.wave = *wave;
      layer.line = number;
    } else if (recipe.layers.empty()) {
      parseClipKey(line, recipe);
    } else {
      parseLayerKey(line, recipe.layers.back());
    }
  }
  if (recipe.layers.empty()) throw FormatError(std::string(source) + ": no layers (a sine, square, triangle, saw or noise line)");
  for (const SoundLayer& layer : recipe.layers) checkLayer(source, layer);
  return recipe;
}

}  // namespace pf
