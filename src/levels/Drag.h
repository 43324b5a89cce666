#pragma once
// A touchable object: follows the pointer while dragged and glides back to where it was picked up.
// Managers lock it (`isStop`) or send it home (`isDone`). In the choice scenes a press picks a map
// area or a driver; in the title and driving scenes its contacts run the tool reactions.
#include "platform/core/Script.h"

class Drag : public pf::Script {
 public:
  bool isStop = false;  // locked: no dragging, no return on release
  bool isDone = false;  // returning to startPos; a finger stops it unless locked
  pf::Vec3 startPos{};  // world position at the last press that did not catch a return
  pf::Ref<pf::GameObject> tempp;  // whose children the running burst or cutter ends with

  void update() override;
  void pointerDown() override;
  void pointerDrag() override;
  void pointerUp() override;
  void triggerEnter(pf::Collider2D& other) override;

 private:
  void showTouched(pf::Ref<pf::GameObject> other);
  void burst();
  void cutter(pf::Ref<pf::GameObject> other);
  void digger(pf::Ref<pf::GameObject> other);

  pf::Sequence SeedWait(pf::Ref<pf::GameObject> touched);
  pf::Sequence SeedWait2();
  pf::Sequence SeedWait3(pf::Ref<pf::GameObject> lock);
  pf::Sequence SeedWait5();
  pf::Sequence SeedWait6(pf::Ref<pf::GameObject> diggerObj, pf::Ref<pf::GameObject> dug);
};
