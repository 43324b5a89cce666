#pragma once
// What every driving level is made of: the camera that follows the vehicle, the two background
// sets of the map views, the sounds and settings, the level start with its vehicle, the race
// manager, the kit's game manager, the driving buttons, coin counter, distance bar and pause, the
// level-complete panel; and the pieces a track is laid out with (road, pits, carriers, pickups,
// hazards, the finish). The road runs left to right from the start at (0, 0).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class CarInput;
class Level1Manager;
class StartPoint;
class RacingManager;
class DistanceMeter;

namespace scenes {

// How a road piece meets what comes before and after it: an open end is one of its stretch's ends
// (at a pit, a cliff or the world's end); a hollow ahead is a bend up into the next piece.
struct PieceEnds {
  bool openStart = false, openEnd = false, hollowAhead = false;
};

using pf::GameObject;
using pf::Ref;
using pf::Vec2;
using pf::Vec3;

// Marks `obj` as something the vehicle or a tool meets: tagged `tag`, with a trigger box of `size`
// on its centre.
Ref<GameObject> triggerArea(Ref<GameObject> obj, std::string tag, Vec2 size);

// The level-complete sheet on `ui`: a dimmed screen, a panel and three stars, hidden; the caller
// adds its buttons.
Ref<GameObject> panelSheet(Ref<GameObject> ui, std::string name);

class LevelBuilder {
 public:
  // A race. `vehicle`: the stored vehicle number placed as the level's first template.
  // `forwardSpeed`: the motor target handed to it (degrees per second).
  LevelBuilder(int vehicle, float forwardSpeed);
  // The mud run: no coins or race manager; its manager counts the mud instead.
  static LevelBuilder mudRun(int vehicle);

  // A stretch of road through `points` (left to right); the first starts at a wall. The gap
  // between two stretches is a pit.
  void road(std::vector<Vec2> points);
  // The road's surface height at `x` (the nearest stretch's end over a pit).
  float heightAt(float x) const;
  // Falling in ends the run: a "Ground" zone below the gap.
  void pit(float fromX, float toX);
  // `count` coins spread over the road from `fromX` to `toX`.
  void coins(float fromX, float toX, int count);

  // Carriers over a pit from `fromX` to `toX` (the road ends and starts there). The crane takes
  // the vehicle from the last stretch before the pit, the ship from the water in it.
  void crane(float fromX, float toX);
  void ship(float fromX, float toX);
  // A platform at the foot of a cliff at `x`, raising the vehicle to the road above.
  void lifter(float x);
  // A drawbridge over the pit from `x` that lowers for the vehicle and is raised again; its push
  // carries the vehicle clear of a pit up to 1 long.
  void underpass(float x, float length);

  void rocket(float x);      // a short boost
  void longRocket(float x);  // a long flight
  void magnet(float x);
  void stand(float x);       // a road sign that tips over
  void sign(float x);        // a hanging tin sign the roof dents
  void crate(float x);       // knocked away, then cleared
  void balloon(float x);     // pops
  void splash(float x);      // a puddle
  void bush(float x);        // rustles
  void chain(float fromX, float toX);  // a rattling chain bridge deck

  // A muddy puddle: every one the vehicle drives through makes it muddier.
  void mud(float x);
  // A traffic cone that the vehicle knocks out of the way in the mud run.
  void cone(float x);
  // The distance bar's end; the road ends at a wall. Call it after laying the road.
  void goal(float x);

  // The finish line at `x`, the celebration after it and the distance bar's end (see goal).
  void finish(float x);

  // The level's own objects go under here (scene root for the track).
  Ref<GameObject> track() const { return track_; }
  Ref<GameObject> coinsRoot() const { return coins_; }
  Ref<GameObject> ui() const { return ui_; }
  Ref<StartPoint> levelStartPoint() const { return start_; }
  // A draggable tool: kinematic body, trigger box, touch pulse.
  Ref<GameObject> tool(std::string name, std::string_view artName, Vec3 at, Vec2 size);

 private:
  enum class Run { Race, Mud };
  LevelBuilder(Run run, int vehicle, float forwardSpeed);
  void managers(Run run, int vehicle, float forwardSpeed);
  void levelStart(int vehicle);
  void raceManager(float forwardSpeed);
  void mudManager();
  void mudPanel();
  void backgrounds(Ref<GameObject> camera);
  void controls();
  void levelUpPanel();
  void finishLine(float x, float height);
  void wall(std::string name, Vec2 at);
  // Road pieces from `a` to `b`, a tile long each, meeting what comes before and after as `ends`
  // tells.
  void layRoad(Vec2 a, Vec2 b, PieceEnds ends);
  Ref<GameObject> carrierDeck(std::string name, Vec3 at, float length);
  Ref<GameObject> prop(std::string name, std::string_view artName, Vec2 at, Vec2 size, int order);
  Ref<GameObject> triggerProp(std::string name, std::string tag, std::string_view artName, Vec2 at, Vec2 size);

  struct Stretch {
    std::vector<Vec2> points;
  };
  std::vector<Stretch> road_;
  Ref<GameObject> track_, coins_, ui_;
  Ref<StartPoint> start_;
  Ref<CarInput> input_;
  Ref<RacingManager> race_;
  Ref<Level1Manager> mud_;
  Ref<DistanceMeter> meter_;
  std::vector<Ref<GameObject>> far_, near_;  // background sets, by map view
  float roof_ = 2;
};

}  // namespace scenes
