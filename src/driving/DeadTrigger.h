#pragma once
// The vehicle's contact script, on each of its contact objects ("DeadTrigger" and "CoinTrigger"):
// reads what was touched (by tag or name) and calls the level scripts, plays the contact sounds,
// removes pickups, and starts the game-over countdown on "Ground".
#include "platform/core/Script.h"
#include "platform/kit/GameManager.h"

class DeadTrigger : public pf::Script {
 public:
  pf::Ref<pf::GameManager> manager;

  void start() override;
  void triggerEnter(pf::Collider2D& col) override;
  void triggerExit(pf::Collider2D& col) override;
  void collisionEnter(const pf::Collision2D& collision) override;

 private:
  void hazards(pf::Ref<pf::GameObject> other);
  void pickups(pf::Ref<pf::GameObject> other);
  void setPieces(pf::Ref<pf::GameObject> other);
  void ownContacts(pf::Ref<pf::GameObject> other);
  void fallOff();
  void removeLater(pf::Ref<pf::GameObject> obj);

  pf::Sequence ColWait(pf::Ref<pf::GameObject> obj);
};
