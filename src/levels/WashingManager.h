#pragma once
// The washing level: three wash cycles on the chosen vehicle. Tool buttons choose the tool of each
// stage, the progress bar shows how far it has got and the pulsing button shows what comes next.
// Between cycles the vehicle drives out to the right and comes back clean from the left.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

class WashingManager : public pf::Script {
 public:
  static pf::Ref<WashingManager> Instance;

  std::vector<pf::Ref<pf::GameObject>> Cars;  // by stored "CurrentCar"
  pf::Ref<pf::GameObject> CurrentCar;
  pf::Ref<pf::GameObject> RightPos;      // where the button panel slides back in (local)
  pf::Ref<pf::GameObject> RollerButton;  // held to run the roller
  pf::Ref<pf::GameObject> TyreDustParent;
  std::vector<pf::Ref<pf::GameObject>> Tools;  // dragged by their Drag; 4 the tyre brush, 6 the shiner
  int ToolNumber = 0;
  pf::Ref<pf::GameObject> done;
  pf::Ref<pf::GameObject> LevelupPop;
  pf::Ref<pf::GameObject> doneBtn2;
  bool isSecond = false;
  pf::Ref<pf::GameObject> DummyCollider;  // what the shiner rubs
  bool Third = false;
  pf::Ref<pf::GameObject> done3;
  int counter = 0;
  pf::Ref<pf::GameObject> shampoDropParent;
  pf::Ref<pf::ParticleSystem> FullScreenEffect;
  pf::Ref<pf::Slider> StatusSlider;
  std::vector<pf::Ref<pf::GameObject>> buttons;  // the tool buttons 0 to 6, named by their tool
  pf::Ref<pf::GameObject> spongeParent;
  pf::Ref<pf::GameObject> Mudparent;
  pf::Ref<pf::GameObject> WaterParent;
  pf::Ref<pf::GameObject> roller;  // children 0 and 1 swing while it runs
  bool isRoller = false;
  pf::Color cl;

  void awake() override;
  void start() override;
  void update() override;

  void ShowTool();
  void ShampoDropCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void SpongeDropCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void WaterDropCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void TowelCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void TyreDustCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void shinerCollider();
  void StartRoller();
  void stopRoller();
  void done1();
  void LevelUPfunc();
  void Home();
  void Replay();
  void NextLevel();

 private:
  bool markTouched(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> mark, pf::GameObject& group,
                   pf::AudioSource* sound, bool showMark);
  void showDoneButton();
  void finishMarks(pf::Ref<pf::GameObject> obj, pf::GameObject& group);
  void dustPatchDone(pf::GameObject& patch);
  void dustStageDone();
  void shinerDone();
  void rollerDone();
  void putRollerAway();
  void toolsToTray();
  void bounceAway(pf::Ref<pf::GameObject> tool);
  void rollerTo(float x);
  void setRollerSwing(bool on);
  void pulseOn(size_t k);
  void stopPulse(size_t k);
  bool pulsing(size_t k) const;
  void setPressable(size_t k, bool on);
  void showBar(float add);
  void hideBar();
  void carOut();
  void resetShampooDrops();
  void playToolParticles(pf::GameObject& obj);

  pf::Sequence toolLands(pf::Ref<pf::GameObject> tool);
  pf::Sequence showWater();
  pf::Sequence hideRoller();
  pf::Sequence CarWait();

  bool carChanging_ = false;  // from a cycle's end until the next cycle's vehicle drives in
};
