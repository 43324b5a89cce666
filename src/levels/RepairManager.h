#pragma once
// The repair level, one stage after another, each with its own tool resting on a tool button:
// wood pulled out into the bin, dents pressed out, a colour chosen and painted on mask by mask;
// then the vehicle drives out and back with a broken rear tyre, four nuts are turned off, the new
// tyre is fitted and pumped up, scratches are shone away and the tank is filled.
// The wheel, air, shine and fuel stages live in RepairManagerWheel.cpp.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

class SoundManager;

class RepairManager : public pf::Script {
 public:
  static pf::Ref<RepairManager> Instance;

  std::vector<pf::Ref<pf::GameObject>> Cars;  // by the stored "CurrentCar"
  pf::Ref<pf::GameObject> CurrentCar;         // its parent is the carrier that drives in and out
  pf::Ref<pf::GameObject> AirFillButton;
  pf::Ref<pf::GameObject> ButtonPos;
  pf::Ref<pf::GameObject> ButtonParent;
  pf::Ref<pf::GameObject> DentParent;
  pf::Ref<pf::GameObject> LinesParent;
  int dummyCounter = 0;
  std::vector<pf::Ref<pf::GameObject>> Buttons;  // 0 to 5; each tool rests on its button
  // 0 plucker, 1 dent machine, 2 paint tool, 3 wrench, 4 air tool, 5 shiner, 6 fuel tool
  std::vector<pf::Ref<pf::GameObject>> Tools;
  pf::Ref<pf::GameObject> Bin;  // child 0 a hint; delivered pieces become its further children
  pf::Ref<pf::ParticleSystem> PartEffect;
  pf::Ref<pf::ParticleSystem> FullScreenParti;
  int detectCounter = 0;
  int dentCounter = 0;
  std::string DentSprite;
  int maskCounter = 0;
  bool coloursReady = false;  // from the paint preparation on
  pf::Ref<pf::GameObject> ColorGrid;
  pf::Ref<pf::GameObject> ColorGridPos;
  std::vector<std::string> Colors;  // by the colour button's name
  std::vector<pf::Ref<pf::GameObject>> masks;       // sized by the scene
  std::vector<pf::Ref<pf::GameObject>> funnyItems;  // each dent's colour patch; sized by the scene
  pf::Ref<pf::GameObject> ColorDoneButton;
  std::vector<pf::Ref<pf::GameObject>> MovingTyres;
  int counter = 0;  // nuts off
  pf::Ref<pf::GameObject> RearTyre;
  pf::Ref<pf::GameObject> NutParent;
  std::vector<std::string> brokenTyre;  // by vehicle variant
  pf::Ref<pf::Slider> StatusSlider;
  pf::Ref<pf::GameObject> newTyre;
  pf::Ref<pf::GameObject> AirPump;
  bool isPumping = false;
  pf::Ref<pf::Slider> slider2;  // fuel gauge
  pf::Ref<pf::GameObject> LevelUP;
  pf::Ref<pf::GameObject> DummyCollider;
  pf::Color cl;
  pf::Ref<pf::GameObject> LineHand1, LineHand2;
  pf::Ref<pf::GameObject> PetrolMachine, PetrolButton, PetrolPip, Needle, petrolCircle;
  bool isPetrol = false;

  void awake() override;
  void start() override;
  void update() override;

  // Body work.
  void WoodTouch(pf::Ref<pf::GameObject> collision);
  void BinTouch();
  void DentTouch(pf::Ref<pf::GameObject> collision);
  void MaskCollider(pf::Ref<pf::GameObject> collision);
  void SelectColor();

  // Wheel, air, shine and fuel.
  void StartTyreWorking();
  void NutCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void RotateNut();
  void ApplyNewTyre(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void startPump();
  void stopPump();
  void shinerCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void startPetrol();
  void stopPetrol();

  void Home();
  void Replay();
  void NextLevel();

 private:
  // Shared by both halves of the manager.
  static void moveLocal(pf::Ref<pf::GameObject> obj, pf::Vec3 to, float seconds);  // linear, local
  static pf::SpriteRenderer& spriteOf(pf::GameObject& obj);
  static void setBox(pf::GameObject& obj, bool on);
  static SoundManager& sounds();

  void lockTool(size_t tool);
  void unlockTool(size_t tool);
  void parkTool(size_t tool);
  void setPulse(size_t button, bool on);
  void setColoursReady(bool on);
  void effectAt(pf::Vec3 position);
  void finishWood();
  void eachDent(const std::function<void(pf::GameObject& dent)>& fn);
  void finishPainting();
  pf::Sequence ShowDentMachinePaint();
  void parkBodyWorkTools();

  void TyreMovement(bool ismoving);
  void driveOut();
  void driveIn();
  void showBar(bool on);
  void advanceBar(pf::Slider& bar);
  void moveWrenchTo(size_t slot);
  void allNutsOff();
  void airUpdate();
  void finishAir();
  void petrolUpdate();
  void finishPetrol();
  void finishShine();
  pf::Sequence CarWait();
  pf::Sequence TyreWait();
  pf::Sequence CarWait2();

  size_t carSlot_ = 0;  // of CurrentCar in Cars, from the stored "CurrentCar"
  std::vector<pf::Vec3> plateScales_;  // of `Buttons` at rest, taken at start
};
