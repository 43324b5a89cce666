#pragma once
// The level's on-screen gas and brake input, and the two rocket boosts (a short boost and a long
// flight) that the rocket pickups start.
#include "platform/core/Script.h"

class CarController;

class CarInput : public pf::Script {
 public:
  static pf::Ref<CarInput> Instance;

  pf::Ref<CarController> carController;  // found shortly after the scene starts
  bool isRocket = false;  // blocks releases and keeps the motor timers off the motor

  void awake() override;
  void start() override;

  void Gas();
  void Brake();
  void ReleaseGasBrake();
  void rocket();
  void rocket2();

 private:
  pf::Sequence FindController();
  CarController& controller();
  pf::Sequence rocketWait();
  pf::Sequence rocketWait2();

  static void buttonsTakeTouches(bool on);
  void flame(bool burning);
};
