#pragma once
// The simple assembly scene: the chosen vehicle's outlines on its frame, the loose parts on a rack
// that slides on group by group, and the finished vehicle driving off to the workshop.
#include <vector>

#include "platform/core/Script.h"

class AssemblyManager : public pf::Script {
 public:
  using Objects = std::vector<pf::Ref<pf::GameObject>>;

  static pf::Ref<AssemblyManager> Instance;

  int TruckNumber = 0;
  pf::Ref<pf::GameObject> RackParent;
  pf::Ref<pf::GameObject> GearParent;  // each child turns with a Rotate while the rack moves
  Objects ShaddedParts;                // the current vehicle's outlines, by part number
  // The outline sets of vehicles 0 to 17.
  Objects ShaddedParts1, ShaddedParts2, ShaddedParts3, ShaddedParts4, ShaddedParts5, ShaddedParts6, ShaddedParts7,
      ShaddedParts8, ShaddedParts9, ShaddedParts10, ShaddedParts11, ShaddedParts12, ShaddedParts13, ShaddedParts14,
      ShaddedParts15, ShaddedParts16, ShaddedParts17, ShaddedParts18;
  int PartCounter = 0;
  Objects TruckLooks;
  pf::Ref<pf::GameObject> TruckLook;
  Objects AssembledTruck;
  pf::Ref<pf::GameObject> Spring;  // one child per vehicle, and a ScaleHelper2 that is off until the end
  pf::Ref<pf::GameObject> BlackLayer;
  Objects FullTrucks;      // child 0 of each holds the two wheels
  Objects OriginalTrucks;  // children 0, 1 and 2 of each are the groups of loose parts

  void awake() override;
  void start() override;

  void HighLightPart(int index);
  void HidePart();
  void PartMatch(pf::Ref<pf::GameObject> part, pf::Ref<pf::GameObject> outline);
  void Home();
  void LoadNextLevel();
  void ClickNext1();
  void Shuffle(pf::Ref<pf::GameObject> parent);

 private:
  const Objects* outlineSet(int truck) const;
  void hideOpenOutlines();
  void setGearsTurning(bool on);
  void slideRack(float x, int group);
  pf::Sequence OpenGroup(int group);
  pf::Sequence HideOpenOutlines();
  pf::Sequence JoinPart(pf::Ref<pf::GameObject> part, pf::Ref<pf::GameObject> outline);
  pf::Sequence DriveOff();
};
