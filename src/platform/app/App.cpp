#include "platform/app/App.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/app/AutomationRunner.h"
#include "platform/app/AutomationSession.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Config.h"
#include "platform/app/Systems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"

namespace pf {

int App::run(int argc, char** argv) {
  Options options;
  try {
    options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "truck-workshop: %s\n%s", e.what(), usage().c_str());
    return 2;
  }
  if (options.seed) Random::seed(*options.seed);
  if (!options.configFile.empty() && !Config::load(options.configFile)) return 2;
  if (!options.demoDir.empty() && options.prefsPath.empty()) options.prefsPath = ":memory:";  // leave progress alone
  PlayerPrefs::install(openPrefStore(options.prefsPath, "truck-workshop"));

  Engine engine;
  engine.renderEnabled = !options.headless;
  installSystems(engine, options.headless);
  if (scriptedRun(options)) {
    if (SceneManager::hasScene(options.scene)) engine.requestScene(options.scene);
    return runScripted(options, [&] { engine.frame(1.0 / 60.0); });
  }
  if (!SceneManager::hasScene(options.scene)) {
    Log::error("scene \"" + options.scene + "\" is not in the build");
    return 2;
  }
  engine.requestScene(options.scene);
  long frames = options.frames < 0 ? (options.headless ? 1 : -1) : options.frames;
  for (long i = 0; frames < 0 || i < frames; ++i) engine.frame(1.0 / 60.0);
  if (!options.screenshot.empty() && !writeScreenshot(options.screenshot)) return 1;
  return 0;
}

}  // namespace pf
