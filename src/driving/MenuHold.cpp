/*
 * Looks up the owners of both menus once, then answers from whether either menu is active.
 */
#include "driving/MenuHold.h"

#include "platform/kit/GameManager.h"
#include "shell/Pause.h"

using namespace pf;

void MenuHold::find() {
  pause_ = GameObject::findObjectOfType<Pause>();
  kit_ = GameObject::findObjectOfType<GameManager>();
}

bool MenuHold::open() const {
  // An absent owner or menu counts as closed.
  bool paused = pause_ && pause_->PauseMen && pause_->PauseMen->activeInHierarchy();
  bool lost = kit_ && kit_->loseMenu && kit_->loseMenu->activeInHierarchy();
  return paused || lost;
}
