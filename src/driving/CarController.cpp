/*
 * Drives the wheel through motorBack, a working copy that writeMotor sends to the joint. Each
 * physics step reads the input, eases the motor speed toward a target, adds the tilt torque and
 * sets the engine pitch. It relies on speed from lateUpdate and on isGrounded from RaycCast, which
 * runs at the end of each frame. Releases and boosts set the motor directly and continue in timed
 * sequences, while the physics step goes on easing the same value.
 */
#include "driving/CarController.h"

#include <algorithm>
#include <cmath>

#include "driving/CarInput.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

using namespace pf;

namespace {
constexpr float kProbeLength = 1000;
constexpr float kDustSpeedLimit = 4.3f;
constexpr float kReverseTarget = 300;  // backward motor target; does not follow the forward one
constexpr float kBooster = -2500, kBooster2 = -3000;

float lerpClamped(float from, float to, float t) { return lerp(from, to, clamp01(t)); }
float horizontalAxis() { return Input::getAxis("Horizontal"); }
bool rocketRuns() { return CarInput::Instance && CarInput::Instance->isRocket; }
}  // namespace

void CarController::awake() {
  auto cam = Camera::main();
  if (!cam) return;
  Transform& t = cam->transform();
  Vec3 p = t.position();
  t.setPosition({p.x, p.y, -cameraDistance});
}

void CarController::start() {
  Vec3 com = centerOfMass->transform().localPosition();
  body().setCenterOfMass({com.x, com.y});
  // Copied before any write: writeMotor sends the whole struct, so the joint's other motor
  // settings must already be in it.
  motorBack = motorWheel->motor();
  startSequence("RaycCast", &CarController::RaycCast);
  EngineSoundS = gameObject().getComponent<AudioSource>();
  wheelParticle->emissionEnabled = false;
  if (smoke) smoke->emissionEnabled = false;
}

void CarController::fixedUpdate() {
  float a = horizontalAxis();
  // Gas wins when the axis and HoriTemp disagree: an axis of 1 with HoriTemp at -1 counts as gas
  // only.
  bool gas = a > 0 || HoriTemp > 0;
  bool brake = !gas && (a < 0 || HoriTemp < 0);
  steerMotor(gas, brake, Time::deltaTime());
  writeMotor();
  if (gas)
    body().addTorque(RotateForce);
  else if (brake)
    body().addTorque(-RotateForce);
  EngineSoundMobile();
  // Without isMobile the axis owns the input, so a value set by a button lasts only until the end
  // of the next step.
  if (!isMobile) HoriTemp = a;
}

// Gas drives on the ground and in the air; brake and release only act with the wheels down.
void CarController::steerMotor(bool gas, bool brake, float dt) {
  float& m = motorBack.motorSpeed;
  if (gas) {
    // Covers a share dt of the remaining distance: with a target of -300 and dt 0.02, a motor at 0
    // goes to -6, then to -11.88.
    m = lerpClamped(m, -maxspeed222222222222, dt);
    throwDust();
  } else if (!isGrounded) {
    return;
  } else if (brake) {
    // Limits reversing: with maxSpeed 14, a speed of -15 eases the motor toward 0, while -10 still
    // heads for kReverseTarget.
    m = speed < -maxSpeed ? lerpClamped(m, 0, 3 * dt) : lerpClamped(m, kReverseTarget, dt);
  } else {
    m = lerpClamped(m, 0, 1.5f * dt);
  }
}

void CarController::lateUpdate() {
  speed = body().velocity().length();
  // The sign follows the input, not the direction of travel: rolling forward at 5 with the brake
  // held gives -5.
  if (horizontalAxis() < 0 || HoriTemp < 0) speed = -speed;
}

void CarController::Acceleration() { HoriTemp = 1; }
void CarController::Brake() { HoriTemp = -1; }

void CarController::GasBrakeRelease() {
  HoriTemp = 0;
  // Stops a slowdown already under way, so that quick releases do not divide the motor speed twice
  // over.
  stopSequence("BreakWait");
  startSequence("BreakWait", &CarController::BreakWait);
}

void CarController::Booster() {
  setMotorSpeed(kBooster);
  startSequence("MottorWait", &CarController::MottorWait);
}

void CarController::Booster2() {
  setMotorSpeed(kBooster2);
  startSequence("MottorWait2", &CarController::MottorWait2);
}

void CarController::EngineSoundMobile() { enginePitchToward(HoriTemp); }
void CarController::EngineSoundEditor() { enginePitchToward(horizontalAxis()); }

void CarController::EngineSoundMin() {
  float pitch = EngineSoundS->pitch();
  if (pitch > minP) EngineSoundS->setPitch(pitch - 1.4f * Time::deltaTime());
}

void CarController::enginePitchToward(float input) {
  // With the defaults, full gas gives 3, cut to 2.4; release and brake both end at the floor of 1.
  float target = std::clamp(input * Multiplyer, minP, maxP);
  EngineSoundS->setPitch(lerpClamped(EngineSoundS->pitch(), target, 5 * Time::deltaTime()));
}

// Dust only while the wheel digs in: under gas, on the ground, still slow. A missing effect must
// not stop the physics step.
void CarController::throwDust() {
  try {
    if (isGrounded && speed < kDustSpeedLimit) {
      wheelParticle->transform().setPosition(particlePosition->transform().position());
      wheelParticle->emissionEnabled = true;
    } else {
      wheelParticle->emissionEnabled = false;
    }
  } catch (const std::exception&) {
  }
}

Sequence CarController::RaycCast() {
  for (;;) {
    co_await endOfFrame();
    Vec3 p = transform().position();
    // With groundDistance 2.1, a surface 2 units below the body's position counts as ground and
    // one 3 units below does not.
    RaycastHit2D hit = Physics2D::raycast({p.x, p.y}, {0, -1}, kProbeLength);
    // Nothing below at all is no ground, wherever the body is.
    isGrounded = hit && std::fabs(hit.point.y - p.y) < groundDistance;
  }
}

Sequence CarController::BreakWait() {
  co_await wait(0.7);
  if (rocketRuns()) co_return;
  // Five divisions by 1.2 alone would bring -300 to about -121 over one second, before the final
  // stop; on the ground, steerMotor slows it further meanwhile.
  for (int i = 0; i < 5; ++i) {
    setMotorSpeed(motorBack.motorSpeed / 1.2f);
    co_await wait(0.2);
  }
  setMotorSpeed(0);
}

// Booster has set -2500; this raises it to -3000 after one second and again after two, because
// steerMotor eases the value away in between. The stop at six seconds is skipped while a rocket
// runs.
Sequence CarController::MottorWait() {
  co_await wait(1);
  setMotorSpeed(kBooster2);
  co_await wait(1);
  setMotorSpeed(kBooster2);
  co_await wait(4);
  if (!rocketRuns()) setMotorSpeed(0);
}

Sequence CarController::MottorWait2() {
  co_await wait(3);
  if (!rocketRuns()) setMotorSpeed(0);
}

Rigidbody2D& CarController::body() const { return *gameObject().getComponent<Rigidbody2D>(); }

void CarController::setMotorSpeed(float degreesPerSecond) {
  motorBack.motorSpeed = degreesPerSecond;
  writeMotor();
}

void CarController::writeMotor() { motorWheel->setMotor(motorBack); }
