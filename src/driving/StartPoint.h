#pragma once
// The level start: places the vehicle with the chosen driver, owns the gas and brake buttons, and
// runs the set pieces that take the vehicle out of the player's hands for a while (crane, ship and
// lifter rides, the finish, the flip-back rescue).
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Script.h"

namespace pf {
class Rigidbody2D;
}
class CarController;

class StartPoint : public pf::Script {
 public:
  static pf::Ref<StartPoint> Instance;

  std::vector<pf::Template> cars;     // by vehicle index
  pf::Ref<pf::GameObject> CurrentCar;  // child 0 is the body; the body's child 6 the driver figures
  pf::Ref<pf::GameObject> leftButton;  // brake
  pf::Ref<pf::GameObject> Rightutton;  // gas
  std::vector<pf::Ref<pf::GameObject>> particles;
  pf::Ref<pf::GameObject> LevelUp;
  bool crossedFinish = false;  // the finish has the vehicle from here on

  void awake() override;

  void CraneTouch(pf::Ref<pf::GameObject> collision);
  void CraneTouch2(pf::Ref<pf::GameObject> collision);
  void LevelEnd(pf::Ref<pf::GameObject> collision);
  void Dead();

  // The placed vehicle's body, its controller and its rigid body.
  pf::Ref<pf::GameObject> carBody() const;
  CarController& carController() const;
  pf::Rigidbody2D& carRigidbody() const;
  // Shows or hides the brake and the gas button.
  void showButtons(bool on);

 private:
  pf::Sequence CraneWait(pf::Ref<pf::GameObject> collision);
  pf::Sequence CraneWait2(pf::Ref<pf::GameObject> collision);
  pf::Sequence Endwait();

  void placeCar();
  void seatDriver();
  // Takes the vehicle from the player: input released, no more driving speed, the carrier's
  // trigger off so that it carries once.
  void boardCarrier(pf::Ref<pf::GameObject> carrier);
  // Hands the vehicle back where the carrier left it.
  void leaveCarrier();
  static void crankRotors(pf::Ref<pf::GameObject> crane, bool on);
  static void writeAreaFlag();
};
