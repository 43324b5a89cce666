#pragma once
// A tyre that bumps into things: a contact with something tagged "hit", "dent" or "LevelMusic"
// makes the drag sound, unless it is already playing.
#include "platform/core/Script.h"

class TyreController : public pf::Script {
 public:
  void triggerEnter(pf::Collider2D& other) override;
  void collisionEnter(const pf::Collision2D& collision) override;

 private:
  void bump(const pf::GameObject& other);
};
