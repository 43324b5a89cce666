#include "platform/app/App.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "platform/app/AutomationRunner.h"
#include "platform/app/AutomationSession.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Config.h"
#include "platform/app/Screen.h"
#include "platform/app/Systems.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/render/Assets.h"
#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr int kExitLockWaitMs = 1000;
constexpr const char* kFirstScene = "main";

AppIdentity completed(AppIdentity id, int argc, char** argv) {
  if (id.name.empty()) id.name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "app";
  if (id.title.empty()) id.title = id.name;
  return id;
}

bool openWindow(Window& window, const Options& options, Engine& engine, const AppIdentity& id) {
  Window::Settings settings;
  settings.title = id.title;
  settings.fullscreen = options.fullscreen;
  settings.keepWindowed = options.windowed;
  if (window.open(settings, *engine.system<RenderSystem>())) return true;
  std::fprintf(stderr,
               "%s: no window could be opened: use --headless to run without one, or ./play, which plays the "
               "built-in demo headless\n",
               id.name.c_str());
  return false;
}

// Real time, at most 60 frames a second, until the window closes or `frames` have run.
void runWindowed(Window& window, Engine& engine, long frames) {
  InputSystem* input = engine.system<InputSystem>();
  for (long i = 0; frames < 0 || i < frames; ++i) {
    double seconds = window.pace();
    window.pollEvents(input);
    if (window.closed()) return;
    engine.frame(seconds);
  }
}

// "yes" or "no" fixes what the game believes of the internet (a feed served on this machine while
// offline, or an offline run with a network); "auto" asks the routing table.
void applyReachability(const std::string& setting) {
  if (setting == "yes" || setting == "no")
    Reachability::setOverride(setting == "yes");
  else if (setting != "auto")
    Log::warning("net.reachable \"" + setting + "\" is none of yes, no, auto");
}

// The last chance for preference writes that met a locked file: wait a little for the lock, then
// say which are lost. A script run that lost writes has not passed.
int saveWaitingPrefs(int code, bool scripted) {
  std::vector<std::string> lost = PlayerPrefs::store().saveWaiting(kExitLockWaitMs);
  if (lost.empty()) return code;
  std::string keys;
  for (const std::string& key : lost) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  Log::error("the preference file stayed locked by another program; these changes are lost: " + keys);
  return scripted && code == 0 ? 1 : code;
}

// The services the game reaches from everywhere: the seed, links, configuration, the preference
// store and the app-state notifications. False when the configuration cannot be read.
bool setUpServices(Options& options, const AppIdentity& id) {
  if (options.seed) Random::seed(*options.seed);
  if (options.headless || scriptedRun(options)) LinkOpener::recordOnly();
  if (!options.configFile.empty() && !Config::load(options.configFile)) return false;
  applyReachability(Config::get("net.reachable", "auto"));
  if (!options.demoDir.empty() && options.prefsPath.empty()) options.prefsPath = ":memory:";  // leave progress alone
  PlayerPrefs::install(openPrefStore(options.prefsPath, id.name));
  // The window's focus changes are the advertising layer's app-state notifications.
  Screen::addAppStateListener([](AppState s) {
    ads::AppStateEventNotifier::notify(s == AppState::Foreground ? ads::AppState::Foreground
                                                                 : ads::AppState::Background);
  });
  return true;
}

// The scene to start in, or empty when a scene named on the command line is not in the build. A
// script may start without one: its first command loads what it needs.
std::string firstScene(const Options& options) {
  const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
  if (SceneManager::hasScene(scene) || (scriptedRun(options) && options.scene.empty())) return scene;
  Log::error("scene \"" + scene + "\" is not in the build");
  return {};
}

int runScene(Engine& engine, Window& window, const Options& options, const std::string& scene) {
  if (scriptedRun(options)) {
    if (SceneManager::hasScene(scene)) engine.requestScene(scene);
    // Scripts run on the fixed clock; in a window they are paced so that one can watch.
    return runScripted(options, [&] {
      if (!options.headless) {
        window.pace();
        window.pollEvents(nullptr);  // the script is the only player
      }
      engine.frame(kFixedFrame);
    });
  }
  engine.requestScene(scene);
  if (options.headless) {
    long frames = options.frames < 0 ? 1 : options.frames;
    for (long i = 0; i < frames; ++i) engine.frame(kFixedFrame);
  } else {
    runWindowed(window, engine, options.frames);
  }
  if (!options.screenshot.empty() && !writeScreenshot(options.screenshot)) return 1;
  return 0;
}

int runGame(int argc, char** argv, AppIdentity identity, Options& options) {
  const AppIdentity id = completed(std::move(identity), argc, argv);
  Assets::useInstalledArt(id.name);
  try {
    options = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n%s", id.name.c_str(), printable(e.what()).c_str(), usage(id.name).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", usage(id.name).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", id.name.c_str(), id.version.c_str());
    return 0;
  }
  if (!setUpServices(options, id)) return 2;
  const std::string scene = firstScene(options);
  if (scene.empty()) return 2;
  Engine engine;
  engine.renderEnabled = !options.headless;
  installSystems(engine, options.headless);
  Window window;  // destroyed before the engine, which still holds its textures until then
  if (!options.headless && !openWindow(window, options, engine, id)) return 2;
  return runScene(engine, window, options, scene);
}

}  // namespace

int App::run(int argc, char** argv, AppIdentity identity) {
  returnLargeBlocksToSystem();
  Options options;
  int code = runGame(argc, argv, std::move(identity), options);
  return saveWaitingPrefs(code, scriptedRun(options));
}

}  // namespace pf
