// The sticker board of the workshop: once a sticker is chosen, every press stamps a copy of it.
#include "platform/core/Errors.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

// Takes the pressed sticker button's picture (its child 0).
void AssemblyManagerNew::SelectSticker() {
  Object pressed = EventSystem::selected();
  if (!pressed) throw MissingReference("no sticker button is pressed");
  spritee = pressed->child(0)->getComponent<Image>()->sprite;
  Tween::punchScale(pressed, {1, 1, 1}).time(0.5f);
  isSticker = true;
}

void AssemblyManagerNew::GenrateSticker() {
  if (!isSticker) return;
  Vec2 at = Input::pointerWorldPosition();
  temp = instantiate(stickerTemplate, {at.x, at.y, 0}, Quat{});
  temp->getComponent<SpriteRenderer>()->sprite = spritee;
  SoundManager::Instance->jumpSound->play();
  temp->setActive(true);
  Vec3 placed = temp->transform().position();
  temp->transform().setPosition({placed.x, placed.y, 0});
}
