// The decoration pages and the sticker board of the workshop. Page, item and part numbers come from
// object names; a name that is not a number, or a number that names no page or sprite, changes
// nothing and leaves one error line in the log.
#include <algorithm>
#include <string>

#include "platform/core/Errors.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace {

// Local positions of the decoration pages. ShowGrid slides pages between them, so a hidden page
// sits 565 units of x to the right of the shown one.
constexpr Vec3 kPageAway{500, -65, 0};
constexpr Vec3 kPageShown{-65, -65, 0};
constexpr Vec3 kTyreScale{0.54f, 0.54f, 0.54f};

}  // namespace

// Throws rather than falling back to a default, so a caller that looks its sprite up before
// assigning it leaves the part as it was on a bad number. The result refers into the list itself.
const AssemblyManagerNew::Sprite& AssemblyManagerNew::decoSprite(const Sprites& list, int at) {
  if (at < 0 || size_t(at) >= list.size())
    throw IndexOutOfRange("no decoration " + std::to_string(at) + " in a list of " + std::to_string(list.size()));
  return list[size_t(at)];
}

// ---------------------------------------------------------------- decoration

void AssemblyManagerNew::ShowGrid() {
  // The pressed button's name is its page number. Parsing, range check and lookup all come before
  // gridNumber is stored, because ChangeDeco relies on gridNumber naming the open page.
  int page = parseInt(EventSystem::selected()->name);
  if (page < 0) throw IndexOutOfRange("no decoration page " + std::to_string(page));
  Object shown = entry(Grids, size_t(page));
  gridNumber = page;
  // The chosen page is not exempt from this loop. It gets the move away first and its move into
  // view last.
  for (auto& grid : Grids) Tween::moveTo(grid, kPageAway).time(1).ease(Ease::Linear).local();
  Tween::moveTo(shown, kPageShown).time(1).ease(Ease::Linear).local();
}

// Which list applies is known only once a part is touched, so the number is checked here against
// the longest of the five. With lists of 3 and 5 sprites, item 4 passes here and decoSprite
// refuses it later if the part uses the shorter list.
void AssemblyManagerNew::GridClick(Object item) {
  int chosen = parseInt(item->name);
  size_t longest = 0;
  for (const Sprites* list : {&Deco1Sprites, &Deco2Sprites, &Deco3Sprites, &Deco4Sprites, &Deco5Sprites})
    longest = std::max(longest, list->size());
  if (chosen < 0 || size_t(chosen) >= longest) throw IndexOutOfRange("no decoration item " + std::to_string(chosen));
  index = chosen;
  auto preview = Dummy->getComponent<Image>();
  preview->sprite = item->getComponent<Image>()->sprite;
  preview->setEnabled(true);
}

// Parts "0", "1" and "2" take a sprite only while the page of the same number is open, and they
// use the lists in reverse: Deco3, Deco2, Deco1. "Tyre" and "4" ignore the open page and also
// bring up the done button.
void AssemblyManagerNew::ChangeDeco(Object part) {
  const std::string& name = part->name;
  bool done = true;
  if (name == "Tyre") {
    // Looked up once, before either picture changes, so the touched tyre and the car's wheel
    // cannot end up with different looks.
    const Sprite& look = decoSprite(Deco5Sprites, index);
    part->getComponent<Image>()->sprite = look;
    Object wheel = DentedCar->child(0)->child(0);
    wheel->getComponent<SpriteRenderer>()->sprite = look;
    wheel->transform().setLocalScale(kTyreScale);
  } else if (name == "4") {
    part->getComponent<SpriteRenderer>()->sprite = decoSprite(Deco4Sprites, index);
  } else {
    const Sprites* list = name == "0" && gridNumber == 0   ? &Deco3Sprites
                          : name == "1" && gridNumber == 1 ? &Deco2Sprites
                          : name == "2" && gridNumber == 2 ? &Deco1Sprites
                                                           : nullptr;
    // Part "1" with page 2 open ends here: the part keeps its look and the preview stays visible
    // for another try.
    if (!list) return;
    part->getComponent<SpriteRenderer>()->sprite = decoSprite(*list, index);
    done = false;
  }
  PartEffect->transform().setLocalPosition(part->transform().position());
  PartEffect->play();
  Dummy->getComponent<Image>()->setEnabled(false);
  if (done) MirrorDoneBtn->setActive(true);
}

// ---------------------------------------------------------------- stickers

void AssemblyManagerNew::ShowStickers() {
  Vec3 at = ButtonGrid->transform().position();
  Tween::moveTo(ButtonGrid, {at.x - 50, at.y, at.z}).time(1).ease(Ease::Linear);
  Tween::moveTo(StickerGrid2, StickerPos->transform().position()).time(1).ease(Ease::Linear);
}

// Remembers the picture that GenrateSticker will stamp. Placing a sticker does not clear the flag,
// so one choice can be placed many times.
void AssemblyManagerNew::SelectSticker() {
  Object pressed = EventSystem::selected();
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
  // Activated once its picture is set, so a template kept inactive still gives a visible sticker.
  temp->setActive(true);
  Vec3 placed = temp->transform().position();
  temp->transform().setPosition({placed.x, placed.y, 0});
}
