#pragma once
// The three choice scenes between the title and the play scenes, told apart by the active scene's
// name: "selection" (vehicles, locks bought with coins, belts), "DriverSelection" (drivers seated in
// the chosen vehicle) and "LevelSelection" (the map areas that finished levels open).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

class selectionManager : public pf::Script {
 public:
  static pf::Ref<selectionManager> Instance;

  pf::Ref<pf::ParticleSystem> unlockEffect;
  pf::Ref<pf::Text> ScoreTExt;
  std::vector<pf::Ref<pf::GameObject>> locks;  // named by their price, which is also their key
  std::vector<pf::Ref<pf::GameObject>> Groups;   // the pages of vehicle buttons
  std::vector<pf::Ref<pf::GameObject>> Groups2;  // shown while their page is current
  int counter = 0;                               // the current page
  // "selection": the conveyor belts; "LevelSelection": the bands over the map areas.
  std::vector<pf::Ref<pf::GameObject>> Belts;
  pf::Ref<pf::GameObject> EnoughCoins;
  int waitAmount = 0;  // seconds before a pick runs: 2 once something was bought
  std::vector<pf::Ref<pf::GameObject>> Cars;  // vehicle buttons, by button number - 1
  pf::Ref<pf::AudioSource> clickSound;
  std::vector<pf::Ref<pf::AudioSource>> RandomSounds;
  std::vector<pf::Ref<pf::GameObject>> Trucks;   // "DriverSelection": by "TruckNumber"
  std::vector<pf::Ref<pf::GameObject>> Drivers;  // named by their driver number
  pf::Ref<pf::GameObject> currentTruck;
  pf::Ref<pf::AudioSource> driverSound;

  void awake() override;
  void start() override;

  void Level1();
  void SelectTractor();
  void Next();
  void Back();
  void SelectDriver(pf::Ref<pf::GameObject> driver);
  void LevelSelection();
  void LoadLevel(pf::Ref<pf::GameObject> area);
  void Home();
  void TruckSelection();
  void PlayRandomSounds();

 private:
  void showChosenTruck();
  void seatStoredDriver();
  void openAreas();
  void openLaterAreas();
  void openArea(size_t band);
  void showLocks();
  void buy(pf::Ref<pf::GameObject> car, pf::Ref<pf::GameObject> lock, int price);
  void runBelt(int index);
  void showPage();
  void showNotice();

  pf::Sequence AreaOpening();
  pf::Sequence Notice();
  pf::Sequence PickVehicle(int index, pf::Ref<pf::GameObject> button);
  pf::Sequence PickTractor();
  pf::Sequence SeatDriver(pf::Ref<pf::GameObject> driver, int number);
  pf::Sequence ZoomToArea(pf::Ref<pf::GameObject> area);

  bool vehiclePicked_ = false;  // a vehicle is on its way to the workshop; the pages stay
  bool areaChosen_ = false;     // a map area is zoomed onto; the map takes no other press
};
