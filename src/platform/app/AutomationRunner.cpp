/*
 * Executes script commands in order by feeding input, running frames and comparing engine state
 * with what each command expects. A file is read, then parsed, then run: a problem while reading
 * or parsing gives code 2, one in a command gives code 1. Inside a command a failure travels as an
 * exception, which run() catches and joins with the script's name, line and source. The held flag
 * and the last screen position carry a press from one command to the next, so down, moveTo and up
 * depend on their order.
 */
#include "platform/app/AutomationRunner.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <cstdio>
#include <filesystem>

#include "platform/app/AutomationPointer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"
#include "platform/core/Time.h"
#include "platform/core/Visual.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pf {
namespace {

// A command that did not hold; the text says what was found instead.
struct Failed {
  std::string found;
};

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The path is resolved again for every command, because frames run in between may create or
// destroy objects. The returned reference owns nothing: a caller that uses the object after
// running frames needs its own Ref, as press() takes.
GameObject& require(const ObjectPath& path) {
  PathLookup found = findObject(path);
  if (!found.object) throw Failed{found.problem};
  return *found.object;
}

const Visual* visualOf(const GameObject& o) {
  // The first component derived from Visual wins, so an object with two of them is judged by the
  // earlier one.
  for (auto& c : o.components())
    if (auto* v = dynamic_cast<const Visual*>(c.get())) return v;
  return nullptr;
}

std::optional<float> sliderValue(const GameObject& o) {
  // A slider is preferred to a scroll bar on the same object, and nullopt keeps "has neither"
  // apart from a real value of 0.
  if (auto slider = o.getComponent<Slider>()) return slider->value();
  if (auto bar = o.getComponent<Scrollbar>()) return bar->value();
  return std::nullopt;
}

// The bound is inclusive, so a tolerance of 0 still accepts equal values. A NaN on either side
// compares false and fails the expectation.
bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

// Values the parser has already checked.
template <class T>
T parsed(const std::string& text) {
  T v{};
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

AutomationOutcome failure(const AutomationScript& script, const Command& c, const std::string& found) {
  return {1, script.name + ":" + std::to_string(c.line) + ": " + c.source + ": " + found};
}

}  // namespace

AutomationRunner::AutomationRunner(std::function<void()> runFrame, std::string outputDir)
    : runFrame_(std::move(runFrame)), outputDir_(std::move(outputDir)) {}

AutomationOutcome AutomationRunner::runFile(const std::string& path) {
  TextFile file = readTextFile(path, kMaxScriptBytes);
  if (!file.text) return {2, path + ": cannot read the script: it " + file.error};
  return runText(*file.text, path);
}

AutomationOutcome AutomationRunner::runText(std::string_view text, const std::string& name) {
  AutomationScript script;
  try {
    script = parseAutomation(text, name);
  } catch (const AutomationParseError& e) {
    return {2, name + ":" + std::to_string(e.line) + ": " + e.reason};
  }
  return run(script);
}

AutomationOutcome AutomationRunner::run(const AutomationScript& script) {
  AutomationOutcome outcome;
  for (const Command& c : script.commands) {
    // Failed does not derive from std::exception, so it needs a handler of its own; the second
    // handler turns exceptions such as the missing input system into the same kind of outcome.
    try {
      execute(c);
    } catch (const Failed& f) {
      outcome = failure(script, c, f.found);
    } catch (const std::exception& e) {
      outcome = failure(script, c, e.what());
    }
    // The first failing command ends the script, since later ones build on the state it should
    // have left.
    if (outcome.exitCode != 0) break;
  }
  // Let go, so that whatever runs next on this engine starts with the pointer up.
  if (held_) feedPointerState(pointer_, false);
  // Unlike release(), this runs no frame, so the caller's next frame is the first one after the
  // pointer goes up.
  held_ = false;
  return outcome;
}

void AutomationRunner::execute(const Command& c) {
  using K = CommandKind;
  switch (c.kind) {
    case K::Scene: loadScene(c.word); break;
    case K::Frames: frames(c.frames); break;
    case K::Tap:
      // A tap takes two frames, one with the pointer down and one with it up.
      press(c);
      release();
      break;
    case K::Tap2: tapSecondFinger(c); break;
    case K::Down: press(c); break;
    case K::Up: release(); break;
    case K::Drag:
      press(c);
      // The end point is a world position given by the command, while press() starts at the
      // object's own position.
      moveTo({c.x, c.y, 0}, c.frames);
      release();
      break;
    case K::MoveTo: moveTo({c.x, c.y, 0}, c.frames); break;
    case K::Key: holdKey(c.word, c.frames); break;
    case K::PrefSet: setPref(c); break;
    case K::ExpectPref: expectPref(c); break;
    case K::ExpectScene: expectScene(c.word); break;
    case K::ExpectActive: {
      bool active = require(c.path).activeInHierarchy();
      if (active != c.yes) throw Failed{active ? "it is active" : "it is not active"};
      break;
    }
    case K::ExpectNear:
    case K::ExpectLocal:
    case K::ExpectScale: expectVector(c); break;
    case K::ExpectAlpha: expectAlpha(c); break;
    case K::ExpectSlider: expectSlider(c); break;
    case K::ExpectText: expectText(c); break;
    case K::ExpectPlaying: expectPlaying(c); break;
    case K::ExpectTimescale: expectTimescale(c); break;
    case K::ExpectLog: expectLog(c.word); break;
    case K::Screenshot: screenshot(c.word); break;
  }
}

void AutomationRunner::frames(int n) {
  for (int i = 0; i < n; ++i) runFrame_();
}

void AutomationRunner::loadScene(const std::string& name) {
  if (!SceneManager::hasScene(name)) throw Failed{"scene " + inQuotes(name) + " is not in the build"};
  SceneManager::loadScene(name);
  frames(1);
  const std::string& active = SceneManager::activeSceneName();
  // The script may name an alias, so it is resolved before the comparison. expectScene() compares
  // its word directly and therefore needs the resolved name.
  if (active != SceneManager::resolveAlias(name)) throw Failed{"the active scene is " + inQuotes(active)};
}

void AutomationRunner::press(const Command& c) {
  // Letting go first runs a frame, which may change the hierarchy, so the target is looked up only
  // after it.
  if (held_) release();
  GameObject& target = require(c.path);
  if (!target.activeInHierarchy()) throw Failed{inQuotes(c.path.text) + " is inactive"};
  Ref<GameObject> keep(&target);  // the press's frame may destroy it
  Vec2 at = screenPoint(target.transform().position());
  UiCheck ui = checkUiAt(target, at);
  // This throws before anything is fed, so a press that UI would intercept leaves the pointer up.
  if (!ui.problem.empty()) throw Failed{ui.problem};
  pointer_ = at;
  // Set before the frame runs, so that run() still lets the pointer go if the frame or the
  // collider check below throws.
  held_ = true;
  feedPointerState(pointer_, true);
  frames(1);
  // A UI press was already settled before the frame, so what the input system picked among the
  // colliders does not matter here.
  if (ui.uiTakesPress) return;
  if (!keep) return;  // it went away under the press, so the press reached it
  if (std::string problem = checkColliderPress(*keep, at); !problem.empty()) throw Failed{problem};
}

void AutomationRunner::moveTo(Vec3 world, int n) {
  if (!held_) throw Failed{"no pointer is held (use down or drag first)"};
  Vec2 from = pointer_;
  for (int i = 1; i <= n; ++i) {
    // The goal is mapped again in every frame, so the path still ends on the world point when the
    // camera moves. With a still camera, going from x 100 to 200 in 4 frames visits 125, 150, 175
    // and 200; the last step has t = 1. With n = 0 the pointer stays put and no frame runs.
    Vec2 to = screenPoint(world);
    float t = float(i) / float(n);
    pointer_ = from + (to - from) * t;
    feedPointerState(pointer_, true);
    frames(1);
  }
}

void AutomationRunner::release() {
  if (!held_) throw Failed{"no pointer is held"};
  // Cleared before the frame, so that an exception out of it does not make run() feed a second
  // release.
  held_ = false;
  feedPointerState(pointer_, false);
  frames(1);
}

// A second finger presses the UI only, whatever the first one holds.
void AutomationRunner::tapSecondFinger(const Command& c) {
  constexpr int kSecondFinger = 1;
  GameObject& target = require(c.path);
  if (!target.activeInHierarchy()) throw Failed{inQuotes(c.path.text) + " is inactive"};
  Vec2 at = screenPoint(target.transform().position());
  UiCheck ui = checkUiAt(target, at);
  if (!ui.problem.empty()) throw Failed{ui.problem};
  if (!ui.uiTakesPress) throw Failed{"a second finger presses the UI only, and there is none under it"};
  // The held flag and pointer position are left alone, so the first finger keeps its press and can
  // be moved or released after this tap.
  feedPointerState(at, true, kSecondFinger);
  frames(1);
  feedPointerState(at, false, kSecondFinger);
  frames(1);
}

void AutomationRunner::holdKey(const std::string& name, int n) {
  feedKeyState(name, true);
  // The key is down for n frames; the extra frame after the release lets the game see it go up.
  frames(n);
  feedKeyState(name, false);
  frames(1);
}

void AutomationRunner::setPref(const Command& c) {
  switch (c.prefType) {
    case PrefType::Int: PlayerPrefs::setInt(c.word, parsed<int32_t>(c.value)); break;
    case PrefType::Float: PlayerPrefs::setFloat(c.word, parsed<float>(c.value)); break;
    case PrefType::Text: PlayerPrefs::setString(c.word, c.value); break;
  }
}

void AutomationRunner::expectPref(const Command& c) {
  if (c.prefType == PrefType::Text) {
    std::string found = PlayerPrefs::getString(c.word);
    if (found != c.value) throw Failed{"found " + inQuotes(found)};
    return;
  }
  // A key holds one kind and reads 0 as any other, so whichever of the two reads is not 0 is the
  // stored number: 3 matches a stored 3.0 and 0.5 a stored 0.5 whatever kind wrote them.
  // Only a stored float gets a tolerance, for its rounding; whole numbers compare exactly.
  int32_t i = PlayerPrefs::getInt(c.word);
  bool storedInt = i != 0;
  double found = storedInt ? double(i) : double(PlayerPrefs::getFloat(c.word));
  double want = parsed<double>(c.value);
  bool held = false;
  switch (c.compare) {
    // The tolerance is relative: a float stored as 0.1 widens to about 0.1000000015, which is
    // 1.5e-9 off and within the bound of 1e-7. When 0 is wanted the bound is 0 too, so only an
    // exact 0 matches. The ordered comparisons below take no tolerance.
    case Compare::Equal: held = found == want || (!storedInt && std::fabs(found - want) <= 1e-6 * std::fabs(want)); break;
    case Compare::Less: held = found < want; break;
    case Compare::LessEqual: held = found <= want; break;
    case Compare::Greater: held = found > want; break;
    case Compare::GreaterEqual: held = found >= want; break;
  }
  // Whole numbers bypass num(), whose %g keeps six significant digits and would show 1234567 as
  // 1.23457e+06.
  if (!held) throw Failed{"found " + (storedInt ? std::to_string(i) : num(found))};
}

void AutomationRunner::expectScene(const std::string& name) {
  const std::string& active = SceneManager::activeSceneName();
  if (active != name) throw Failed{"the active scene is " + inQuotes(active)};
}

void AutomationRunner::expectVector(const Command& c) {
  const Transform& t = require(c.path).transform();
  Vec3 v = c.kind == CommandKind::ExpectNear    ? t.position()
           : c.kind == CommandKind::ExpectLocal ? t.localPosition()
                                                : t.localScale();
  // Only x and y are compared and reported; z plays no part in any of the three vector checks.
  if (!near(v.x, c.x, c.tolerance) || !near(v.y, c.y, c.tolerance))
    throw Failed{"found (" + num(v.x) + ", " + num(v.y) + ")"};
}

void AutomationRunner::expectAlpha(const Command& c) {
  const Visual* v = visualOf(require(c.path));
  if (!v) throw Failed{inQuotes(c.path.text) + " has no sprite renderer or UI image"};
  float a = v->color().a;
  // The command's x field carries the expected number here, as it does for sliders and the time
  // scale.
  if (!near(a, c.x, c.tolerance)) throw Failed{"found alpha " + num(a)};
}

void AutomationRunner::expectSlider(const Command& c) {
  std::optional<float> value = sliderValue(require(c.path));
  if (!value) throw Failed{inQuotes(c.path.text) + " has no slider or scroll bar"};
  if (!near(*value, c.x, c.tolerance)) throw Failed{"found " + num(*value)};
}

void AutomationRunner::expectText(const Command& c) {
  auto text = require(c.path).getComponent<Text>();
  if (!text) throw Failed{inQuotes(c.path.text) + " has no UI text"};
  if (text->text != c.word) throw Failed{"it shows " + inQuotes(text->text)};
}

void AutomationRunner::expectPlaying(const Command& c) {
  GameObject& o = require(c.path);
  bool playing = false;
  // An audio source takes precedence: on an object that also has a particle system, only the sound
  // is checked.
  if (auto audio = o.getComponent<AudioSource>())
    playing = audio->isPlaying();
  else if (auto particles = o.getComponent<ParticleSystem>())
    playing = particles->isPlaying();
  else
    throw Failed{inQuotes(c.path.text) + " has no audio source or particle effect"};
  if (playing != c.yes) throw Failed{playing ? "it is playing" : "it is not playing"};
}

void AutomationRunner::expectTimescale(const Command& c) {
  float scale = Time::timeScale();
  if (!near(scale, c.x, c.tolerance)) throw Failed{"the time scale is " + num(scale)};
}

void AutomationRunner::expectLog(const std::string& text) {
  if (!Log::contains(text)) throw Failed{"no log line contains it"};
}

bool writeScreenshot(const std::string& path) {
  RenderSystem* rs = RenderSystem::current();
  if (!rs) {
    Log::error("no renderer to write the screenshot \"" + path + "\"");
    return false;
  }
  return rs->screenshot(path);
}

void AutomationRunner::screenshot(const std::string& file) {
  std::filesystem::path target = std::filesystem::path(outputDir_) / file;
  std::error_code ec;
  // A name such as "menu/open.png" gets its folder made first. An error here stays in ec, and what
  // the script reports is the result of the write below.
  std::filesystem::create_directories(target.parent_path(), ec);
  if (!writeScreenshot(target.string())) throw Failed{"could not write " + inQuotes(target.string()) + " (see the log)"};
}

}  // namespace pf
