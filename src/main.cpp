/*
 * Registers the game's scenes and demo, then runs the app.
 */
#include "platform/app/App.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  registerGameScenes();
  registerGameDemo();
  return pf::App::run(argc, argv, {"truck-workshop", "Truck Workshop", TW_VERSION});
}
