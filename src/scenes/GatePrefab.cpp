/*
 * Builds a hidden number pad and wraps actions so that they pass through it first. The digit keys
 * and the back button report to one ParentalGate component, which also holds the pad's texts. A
 * scene builds the gate once and hands the returned reference to each behindGate() binding.
 */
#include "scenes/GatePrefab.h"

#include "platform/core/Bind.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"

using namespace pf;

namespace scenes {
namespace {
constexpr int kGateCanvasOrder = 100;
constexpr float kKey = 120;
constexpr float kGap = 14;

constexpr Vec2 kPadTopMiddle{200, 225};

// Keys 1 to 9 in three rows as on a phone, 0 below the middle.
Vec2 keyPlace(int digit) {
  // Digit 8 gives row 2, column 1, so (200, 225 - 2 * 134) = (200, -43); 0 is placed by hand in
  // row 3, at (200, -177).
  int row = digit == 0 ? 3 : (digit - 1) / 3, col = digit == 0 ? 1 : (digit - 1) % 3;
  return {kPadTopMiddle.x + float(col - 1) * (kKey + kGap), kPadTopMiddle.y - float(row) * (kKey + kGap)};
}
}  // namespace

Ref<ParentalGate> parentalGate() {
  auto top = canvas("GateCanvas", kGateCanvasOrder);
  auto panel = createUIObject("ParentalGate", top, {1280, 720});
  panel->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.75f});  // covers and blocks the scene
  auto gate = panel->addComponent<ParentalGate>();
  auto pad = image("GatePad", panel, "panel", {0, 0}, {900, 700});
  gate->pad = pad;
  gate->question = text("Question", pad, "", {-230, 200}, {380, 110}, 72);
  gate->entry = text("Entry", pad, "", {-230, 80}, {380, 100}, 72, Color::hex(0x2e7d32));
  for (int d = 0; d < 10; ++d) {
    Vec2 at = keyPlace(d);
    auto holder = createUIObject("Key", pad, {kKey, kKey}, at);
    auto key = button(std::to_string(d), holder, "btn_key", {0, 0}, {kKey, kKey}, bind(gate, &ParentalGate::Key));
    text("Digit", key->gameObjectRef(), std::to_string(d), {0, 4}, {kKey, kKey}, 64);
    answerTouch(key);
    // Filled in digit order, so keyHolders[d] is the holder of digit d.
    gate->keyHolders.push_back(holder);
  }
  answerTouch(button("GateBack", pad, "btn_back", {-330, -230}, {130, 130}, bind(gate, &ParentalGate::Back)));
  panel->setActive(false);
  gate->panel = panel;
  return gate;
}

std::function<void()> behindGate(Ref<ParentalGate> gate, std::function<void()> action) {
  // `action` is passed on without being moved out, so the same button can ask again on a later
  // press.
  return [gate, action = std::move(action)] { gate->ask(action); };
}

}  // namespace scenes
