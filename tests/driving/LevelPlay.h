#pragma once
// The real driving levels played as a child plays them: a finger on the gas button (or the arrow
// keys), lifted at the stops and pressed again late, jumps at any moment, on the fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "driving/CarController.h"
#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/GameManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/Scenes.h"

namespace driving_test {

using namespace pf;

class LevelPlay {
 public:
  explicit LevelPlay(const std::string& scene) {
    registerGameScenes();
    world.loadScene(scene);
    // "Level0" opens with its track choice; the first track starts the race.
    if (Ref<GameObject> choice = GameObject::find("selection")) {
      world.tap(choice->findChild("0"));
      world.seconds(1);
    }
    world.seconds(1.5);  // the settings loader's reload
    Vec3 gas = StartPoint::Instance->Rightutton->transform().position();
    gasScreen_ = input().worldToScreen(gas.xy());
    Vec3 brake = StartPoint::Instance->leftButton->transform().position();
    brakeScreen_ = input().worldToScreen(brake.xy());
    if (Ref<GameObject> jump = GameObject::find("Jump")) jumpScreen_ = input().worldToScreen(jump->transform().position().xy());
  }
  ~LevelPlay() { Time::setTimeScale(1); }

  InputSystem& input() { return *world.engine().system<InputSystem>(); }
  Ref<GameObject> body() { return StartPoint::Instance->carBody(); }
  Vec3 at() { return body()->transform().position(); }
  float speed() { return StartPoint::Instance->carRigidbody().velocity().length(); }
  bool finished() { return StartPoint::Instance->LevelUp->activeInHierarchy(); }
  bool lost() { return GameObject::findObjectOfType<GameManager>()->loseMenu->activeInHierarchy(); }
  bool buttonsShown() { return StartPoint::Instance->Rightutton->activeInHierarchy(); }

  // The finger stays where it went down, whatever the buttons do.
  void gasFinger(bool down) { input().feedPointer(gasScreen_.x, gasScreen_.y, down); }
  void brakeFinger(bool down) { input().feedPointer(brakeScreen_.x, brakeScreen_.y, down); }
  // A second finger taps the jump button, over two frames.
  void tapJump() { secondFingerTap(jumpScreen_); }
  // A second finger taps `obj`, while the first stays where it is.
  void secondFingerTap(Ref<GameObject> obj) { secondFingerTap(input().worldToScreen(obj->transform().position().xy())); }
  void secondFingerTap(Vec2 screen) {
    input().feedPointer(screen.x, screen.y, true, 1);
    frame();
    input().feedPointer(screen.x, screen.y, false, 1);
    frame();
  }
  bool still() { return speed() < 0.05f; }

  // The finger stays on the gas button from start to finish.
  bool holdGasToTheEnd(double limit = 120) {
    gasFinger(true);
    bool done = until([&] { return finished() || lost(); }, limit);
    gasFinger(false);
    return done && finished();
  }
  // The finger comes off at every stop (a ride takes the buttons, or the vehicle stands still) and
  // goes down again only 3 s after the vehicle stands still with the buttons back.
  bool liftAtEveryStop(double limit = 150) {
    bool down = true;
    double stillFor = 0;
    gasFinger(true);
    bool done = until([&] {
      stillFor = still() ? stillFor + TestWorld::kFrame : 0;
      if (down && (!buttonsShown() || stillFor > 0.5)) {
        gasFinger(down = false);
        stillFor = 0;
      } else if (!down && buttonsShown() && stillFor >= 3) {
        gasFinger(down = true);
        stillFor = 0;
      }
      return finished() || lost();
    }, limit);
    gasFinger(false);
    return done && finished();
  }

  void frame() {
    world.frames(1);
    t += TestWorld::kFrame;
  }
  // Runs until `done` holds or `limit` seconds have passed; true when it held.
  template <class F>
  bool until(F done, double limit) {
    for (double end = t + limit; t < end; frame())
      if (done()) return true;
    return done();
  }

  TestWorld world;
  double t = 0;

 private:
  Vec2 gasScreen_, brakeScreen_, jumpScreen_;
};

inline const char* const kRaces[] = {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5"};
inline const char* const kAllLevels[] = {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "RacingLevel"};

}  // namespace driving_test
