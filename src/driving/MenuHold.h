#pragma once
// Whether the pause panel or the lose menu is open: the level managers that keep the game running
// at normal speed every frame leave the time scale alone while one of them holds the game still.
#include "platform/core/GameObject.h"

class Pause;
namespace pf {
class GameManager;
}

class MenuHold {
 public:
  // Finds the scene's pause menu and the kit's game manager; either may be missing.
  void find();
  bool open() const;

 private:
  pf::Ref<Pause> pause_;
  pf::Ref<pf::GameManager> kit_;
};
