#pragma once
// Frame time as scripts read it. `deltaTime` is scaled; the scale is process-wide.
namespace pf {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return 0.02f; }
  static double time();          // game time since start (scaled)
  static double realtime();      // real time since start
  static float timeScale();
  static void setTimeScale(float scale);
  static bool paused() { return timeScale() == 0; }
  static long frameCount();
  static bool inFixedStep();
};

}  // namespace pf
