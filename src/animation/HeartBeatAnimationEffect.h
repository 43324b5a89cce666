#pragma once
// A pulse: grows to `intensity` times its scale, shrinks back, rests, and beats again. Switched off
// mid-beat, it puts the scale back where the beat began, so the next pulse does not beat from there.
#include "platform/core/Script.h"

class HeartBeatAnimationEffect : public pf::Script {
 public:
  float intensity = 1.1f;  // scale factor at the top of a beat
  float animSpeed = 1;
  float delay = 0;  // seconds before each beat

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  void takeStartScale();
  void setScaleXY(float x, float y);
  pf::Sequence Beat();

  bool restart_ = false;
  bool beating_ = false;  // the scale is off its rest
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};
