#pragma once
// The workshop: one controller for the scenes "Cem2", "Dump2", "Oil2", "Builder2" and "Fire2" (and
// the branches kept for "TruckAssembling"). It shows the chosen vehicle and leads the child through
// the chain of stages on it: the lift, the x-ray, debris, nuts and tyres, hammering, washing,
// drying, polishing, air, fuel, dents and paint, decoration and stickers. The tools report their
// contacts through `Instance`. One class in several files, one per stage group:
//   AssemblyManagerNew.cpp            creation, the frame, the lift, page turns, navigation, shared steps
//   AssemblyManagerNewWashing.cpp     soap, shower, drying, rollers and sponge, cloths, sweeping, blower
//   AssemblyManagerNewRepair.cpp      x-ray, debris picking, nuts, tyres, hammer, paint spots, dents
//   AssemblyManagerNewService.cpp     filling station, fuel, air, tyre tool, polish
//   AssemblyManagerNewDecoration.cpp  decoration pages and stickers
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

class AssemblyManagerNew : public pf::Script {
 public:
  using Object = pf::Ref<pf::GameObject>;
  using Objects = std::vector<Object>;
  using Sprite = std::string;  // a sprite is its picture's name
  using Sprites = std::vector<Sprite>;

  static pf::Ref<AssemblyManagerNew> Instance;

  pf::Ref<pf::AudioSource> FuelAdded;
  Object frontTyre;
  Object DentMachine;
  Object DentParent;
  Objects Cars;
  Object DustParent3;
  pf::Ref<pf::ParticleSystem> PartEffect;
  Object AirFillPos;
  Object petrolPos;
  pf::Ref<pf::ScrollRect> PartsScrollers;
  Objects ShaddedParts;
  Objects AssembledTruck;
  Object Base;
  Object WaterPipes;
  Object WaterParticles;
  Object Roller1, Roller2;
  Sprite sp1, sp2;
  pf::Ref<pf::SpriteRenderer> sr1, sr2;
  Object waterPipes;
  Object RollerButton;
  Object BlackLayer;
  Object Sponge;
  Object SoapTool;
  pf::Ref<pf::Slider> StatusSlider;
  Object PetrolMachine;
  Object PetrolTool;
  Object MachinePos;
  Object WaterTool;
  Object CameraCanvas;
  Object DentedCar;
  Object Part1;
  Object Part2;
  Object BaseButton;
  pf::Ref<pf::ParticleSystem> FullScreenParti;
  Object HandSign;
  Object XRayTool;
  Object DetectionParent;
  Object Plucker;
  Object Bin;
  Object steelTool;
  Object NailButton;
  Object PingPongHand;
  Object WoodParent;
  Object NiailZoomPopUp;
  Object NiailZoomPopUp2;
  Object Wrench, Wrench2;
  Objects Nuts, Nuts2;
  Object NutArrow, NutArrow2;              // optional
  pf::Ref<pf::SpriteRenderer> frontTyre2;  // optional
  Sprite OkTyre;
  Object HotWater;
  Object PaintT;
  Object Hammer;
  Object HandsIndications;
  bool isNut = false;
  Object nailButton2;
  pf::Ref<pf::SpriteRenderer> stair;
  Sprite stairpng;
  Object NewTyre, NewTyre2;
  Object NewTyreHand;  // optional
  Object SoapBubblesParen;
  Object WaterBubbleParent;
  Object AirPump;
  Object AirPumpButton;
  Object ClothTool;
  Object Cloth2;
  Object ShinerTool;
  Object MirrorPopUp;
  Object MirrorDust;  // dust the drying cloth wipes off the mirror before its close-up
  Object PumpTool;
  Sprite DentSprite;
  Sprites DentColors;
  Object paintTool;
  Object PetrolButton;
  Object PetrolMach;
  Object SoapBubblesParen2;
  Object WaterBubbleParent2;
  Object DustParent2;
  Object BinItemParnt;
  Objects Grids;
  Object Dummy;
  Sprites Deco1Sprites, Deco2Sprites, Deco3Sprites, Deco4Sprites, Deco5Sprites;
  Object MirrorDoneBtn;
  Object DustParentZ;
  Object Broom;
  Object WaterParentZ;
  Object Wiper;
  Object SpiderParentZ;
  Object SpiderTool;
  Sprite PeterolBg;
  Object Bg;
  Object PricePopUp;
  Object BlorTool;
  Objects ToolButtons;
  Object petPip;
  pf::Ref<pf::Scrollbar> sb2;
  Object TyreTool;
  Object ButtonGrid;
  Object StickerGrid2;
  Object StickerPos;
  pf::Template stickerTemplate;
  Sprite spritee;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  // The lift, page turns, navigation and shaded parts.
  void BaseUp();
  void BaseDown();
  void XRayIn();
  void HighLightPart(int index);
  void HidePart();
  void ClickNext1();
  void ClickNext2();
  void skip();
  void Home();
  void replay();
  void LoadThird();
  void LoadNextLevel();
  void Load3rdPart(std::string name);
  void tweenOnUpdateCallBack1(float value);

  // Washing and cleaning.
  void SoapCounter();
  void WaterCounter();
  void WaterCounter2(Object drop);
  void WaterCounter3();
  void SoapCounter2();
  void WaterCounterN();
  void WaterCounter2N(Object drop);
  void WaterCounter3N();
  void spongeCollider(Object spot);
  void DustCollider(Object tool, Object spot);
  void DustCollider2(Object tool, Object spot);
  void BroomCollider(Object tool, Object spot);
  void wiperCollider(Object tool, Object spot);
  void SpiderCollider(Object tool, Object spot);
  void BlorCollider(Object tool, Object nut);
  void StartShower();
  void StartRoller();
  void StopRoller();
  void StartTowel();
  void DeActivateSponge();
  void MirroDone();
  void Cleaning();
  void Watering();
  void SpiderWorking();
  void ShowBlorTool();
  void ShowMirrorCloth();

  // Repair.
  void DetectItem();
  void WoodTouch(Object piece);
  void WoodTouch2(Object piece);
  void BinTouch();
  void BinTouch2();
  void NailButtonClick();
  void NailButtonClick2();
  void changeNut();
  void changeNut2();
  void NutRotate();
  void ZoomOut();
  void ZoomOut2();
  void HammerCollider(Object nail);
  void PaintCollider(Object spot);
  void ShowDentMMMM();
  void DentTouch(Object dent);
  void SelectPaint();
  void MaskCollider();
  // The air pump's placement, which the nut close-ups end with.
  void pumpReposition();

  // Fuel, air, tyres and polish.
  void CrackCollider(Object tool, Object wheel);
  void ShowPetrolMachine();
  void SelectPrice();
  void PetrolCollider();
  void ShowpetTool();
  void MachineClick();
  void MachineClickOff();
  void StartPump();
  void ShowPumpTool();
  void PumpIn();
  void PumpOut();
  void ShowTyreTool();
  void TyreToolUp();  // the tyre tool let go: over a wheel it is done and the polisher comes
  void ShowShinerTool();

  // Decoration and stickers.
  void ShowGrid();
  void GridClick(Object item);
  void ChangeDeco(Object part);
  void ShowStickers();
  void SelectSticker();
  void GenrateSticker();

 private:
  static Object entry(const Objects& list, size_t i);
  static void forEachChild(const Object& parent, const std::function<void(pf::GameObject&)>& fn);
  bool inScene(std::string_view name) const;

  // Shared steps.
  void pressMark(pf::Vec3 scale = {1.15f, 1.15f, 0.78f});
  void sparkAt(const pf::GameObject& at);
  void sparkAtPressed();  // at the pressed button's child 0
  void celebrate();
  void openSlot(size_t slot);
  void scrollToolBar(float from, float to);
  void setProgress(float value);
  float progress() const;
  void showSlider(bool on);
  void fadeBlackLayer(float alpha);
  void hideOpenParts();
  void liftStep();
  pf::Sequence TurnPage1();
  pf::Sequence TurnPage2();

  // Washing and cleaning.
  enum class ToolFlag { Stop, Done };
  void retireTool(const Object& tool, ToolFlag flag);
  void releaseTool(const Object& tool);
  void clothIn();
  void setSpots(const Object& spots, bool armed, bool shown);
  bool clothAtWork() const;
  bool counted(int& count, const Object& spots, int margin, bool step);
  void keepDriedCount(const Object& drops);
  void tagDrops(const char* tag);
  bool dropWetted(const Object& drop, const Object& drops, bool step);
  void stopRollers();
  void setRollersRunning(bool on);
  void RollerAnim();
  pf::Sequence RollerLoop();
  pf::Sequence startPip();
  pf::Sequence ShowWaterTool();
  void wipe(const Object& tool, const Object& spot, float step, int count, void (AssemblyManagerNew::*done)());
  void dustDone();
  void dust2Done();
  void broomDone();
  void wiperDone();
  void spiderDone();
  void armSweep(const Object& spots, const Object& tool, pf::Vec3 at);
  pf::Sequence ShowSoapTool();
  pf::Sequence ShowClothTool();
  pf::Sequence ShowClothTool2();
  pf::Sequence HideMirror();
  pf::Sequence ShowWaterTool2();
  pf::Sequence RollerWait();

  // Repair.
  void placeHand(pf::Vec3 at, bool local);
  void pickUp(const Object& tool, const Object& piece, float shake, const Sprite& look, pf::Vec3 hand);
  Object dropInBin(const Object& tool, int order);
  void clearBin();
  void retirePlucker(const Object& tool);
  pf::Sequence HideXray();
  pf::Sequence ShowSteelTool();
  void openCloseUp(const Object& popup);
  void closeCloseUp(const Object& popup, bool spin);
  void pointArrow(const Object& arrow, const Object& nut, pf::Sequence (AssemblyManagerNew::*hide)());
  void tyreIn(const Object& tyre);
  void rollOldTyreOut(const Object& popup);
  void placeWrenchOnFirstNut();
  void hammerDone();
  pf::Sequence HideArrow();
  pf::Sequence HideArrow2();
  pf::Sequence ZoomOutWait();
  pf::Sequence ZoomWait2();
  pf::Sequence HammerReenable();
  pf::Sequence waitforpaint();
  pf::Sequence ShowDentMachine();
  pf::Sequence ShowDentMachinePaint();
  pf::Sequence HideButton34();
  pf::Sequence ShowAirPumpTool();
  bool secondNutsDone_ = false;  // the second close-up's four nuts are off
  bool soapOn_ = false;          // the first wash's soap stage has ended

  // Service.
  void fuelStep();
  void rollMachineUp(pf::Vec3 offset);
  void pumpStep();
  pf::Sequence wait34();

  // Decoration.
  static const Sprite& decoSprite(const Sprites& list, int at);

  int truck_ = 0;  // the vehicle shown: TruckNumber, or 0 when that names none
  int soapCounter = 0;
  int waterCounter = 0;
  pf::Color cl{};
  float alphaValue = 0;
  int dustCounter = 0;
  int counter = 0;
  bool isBase = false;
  int detectCounter = 0;
  int nutCounter = 0;
  int DropCounter = 0;
  bool isMachine = false;
  bool isAnim = false;
  bool isPumping = false;
  bool isFilling = false;
  Object temp;
  bool isSticker = false;
  // State of the stages still to come in this class's other files.
  int hammerCounter = 0;
  int painCount = 0;
  int dentCounter = 0;
  int maskCounter = 0;
  int gridNumber = 0;
  int index = 0;
};
