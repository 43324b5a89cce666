#pragma once
// A loose part of the assembly scene: picked up, dragged, and released; it flies back to where it
// was picked up unless it touches the outline of its own name after release.
#include "platform/core/Script.h"

// How much bigger a part grows when it is picked up and again when it is placed.
inline constexpr pf::Vec3 kPartEnlargement{0.3f, 0.3f, 0.3f};

class ItemsDrag : public pf::Script {
 public:
  bool isStop = false;  // matched: no more dragging
  bool isDone = false;  // flying back to startPos
  pf::Vec3 startPos{};
  pf::Vec3 tempScale{0.7f, 0.7f, 0.7f};
  bool isUp = false;  // released at least once; only then can it match

  void pointerDown() override;
  void pointerDrag() override;
  void pointerUp() override;
  void update() override;
  void triggerEnter(pf::Collider2D& other) override;
  void triggerStay(pf::Collider2D& other) override;

 private:
  void matchWith(pf::Collider2D& other);
};
