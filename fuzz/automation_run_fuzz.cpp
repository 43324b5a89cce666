// Arbitrary bytes as an automation script, played on a small fixture scene: every script that parses
// must run to a pass, a failure naming its line, or a refusal, never crash. Scripts that would run
// for long are cut short, so each run stays quick.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/app/AutomationRunner.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// Each input is parsed, its length estimated by framesOf, and, if it is short enough, played on a
// new TestWorld holding the fixture scene. One Setup serves the whole process: it registers the
// two scenes and owns the screenshot folder. Time scale and log outlive a world, so they are reset
// after each run to keep one input from affecting the next.
constexpr long kMaxFrames = 600;

void buildFixture() {
  auto holder = pf::GameObject::create("Holder");
  auto mover = pf::GameObject::create("Mover", holder);
  mover->transform().setLocalPosition({1, 2, 0});
  mover->addComponent<pf::BoxCollider2D>();
  auto hidden = pf::GameObject::create("Hidden", holder);
  hidden->setActive(false);
  pf::GameObject::create("Sparks")->addComponent<pf::ParticleSystem>()->playOnAwake = true;
  pf::GameObject::create("Quiet")->addComponent<pf::AudioSource>();
  auto canvas = pf::createCanvas("Canvas");
  auto button = pf::createUIObject("Button", canvas, {200, 200}, {-300, 0});
  button->addComponent<pf::Image>();
  // Lets a script change scene in the middle of a run, after which the fixture's objects are no
  // longer there for its later commands.
  button->addComponent<pf::Button>()->onClick.push_back([] { pf::SceneManager::loadScene("other"); });
  auto volume = pf::createUIObject("Volume", canvas, {300, 40}, {300, 0});
  volume->addComponent<pf::Slider>();
  pf::createUIObject("Score", canvas, {300, 80}, {0, 200})->addComponent<pf::Text>("12 coins");
}

// One folder for the script's screenshots, removed at exit.
struct Setup {
  fs::path dir;
  Setup() {
    pf::Log::setEcho(false);
    pf::SceneManager::registerScene("fixture", buildFixture);
    pf::SceneManager::registerScene("other", [] { pf::GameObject::create("Nothing"); });
    // mkdtemp writes the final name over the XXXXXX in place, so the pattern must be a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "automation-run-fuzz-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~Setup() { fs::remove_all(dir); }
};

long framesOf(const pf::AutomationScript& script) {
  long n = 0;
  // The extra 2 gives commands without frames a cost too: 300 of them add up to 600 and still run,
  // while 301 make 602 and are skipped.
  for (const pf::Command& c : script.commands) n += c.frames + 2;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Setup setup;
  pf::AutomationScript script;
  try {
    script = pf::parseAutomation(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const pf::AutomationParseError&) {
    return 0;
  }
  if (framesOf(script) > kMaxFrames) return 0;
  {
    pf::TestWorld world;
    world.loadScene("fixture");
    pf::AutomationOutcome out = pf::AutomationRunner([&] { world.frames(1); }, setup.dir.string()).run(script);
    // A failed run must name its place in the script, so its message has to begin with "fuzz:",
    // the name given to the parser. Searching backwards from position 0 tests only the start of
    // the text. Anything else aborts, which the fuzzer records as a crash.
    if (out.exitCode != 0 && out.message.rfind("fuzz:", 0) != 0) std::abort();
    pf::Time::setTimeScale(1);
  }
  // Runs after the block has destroyed the world, so lines logged during its teardown are dropped
  // as well.
  pf::Log::clear();
  return 0;
}
