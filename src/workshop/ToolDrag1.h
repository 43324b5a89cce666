#pragma once
// The sponge: it slides along the top of the vehicle only, at a fixed height, and in the mixer's
// bay rubs the dust off the spots it passes.
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"

class ToolDrag1 : public pf::Script {
 public:
  bool isDone = false;                          // while true a drag does not move the sponge
  pf::Ref<pf::ParticleSystem> spongeParticles;  // optional foam that follows the sponge

  void pointerDown() override;
  void pointerDrag() override;
  void pointerUp() override;
  void triggerEnter(pf::Collider2D& other) override;
  void triggerStay(pf::Collider2D& other) override;

 private:
  void rub(pf::Collider2D& other);

  pf::Vec3 TempPos{};
};
