#pragma once
// The menu scene: main menu, level choice and truck choice panels; passes the choices on.
#include "platform/core/Script.h"
#include "platform/media/Picture.h"
#include "platform/ui/Image.h"

class MenuManager : public pf::Script {
 public:
  pf::Ref<pf::GameObject> Menu;
  pf::Picture newPhoto;  // decoded from the cached big picture
  pf::Ref<pf::Image> tempImage;
  pf::Ref<pf::GameObject> TruckSelection;
  pf::Ref<pf::GameObject> LevelSelection;

  void start() override;
  void SelectLevel();
  void SelectTruck();
  void Home();

 private:
  void showCachedPicture();
};
