// The filling station, the fuel machine and its nozzle, the air pump, the tyre tool and the
// polisher of a workshop bay.
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace scenes {

namespace order = workshop_order;

// ---------------------------------------------------------------- fuel, air, tyres, polish

void servicePieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  m.FuelAdded = audio("FuelAdded", {}, "petrol", 0.6f, true);
  m.PetrolMach = sprite("PetrolMach", {}, "tool_fuel_pump", {kOffRight, -0.6f, 0}, {2, 3}, order::kTools - 3);
  m.PetrolMach->addComponent<Animation>()->playAutomatically = false;
  GameObject::create("Screen", m.PetrolMach);
  GameObject::create("Wheels", m.PetrolMach);
  sprite("Hose", m.PetrolMach, "fuel_hose", {-0.9f, 0.2f, 0}, {0.9f, 1.4f}, order::kTools - 2)->setActive(false);
  m.petPip = sprite("petPip", m.PetrolMach, "fuel_hose", {-1.1f, -0.2f, 0}, {0.9f, 1.4f}, order::kTools - 2);
  m.PetrolButton = hiddenImage("PetrolButton", ui, "btn_fuel", {330, -200}, {170, 170});
  m.PetrolMachine = image("PetrolMachine", ui, "tool_fuel_pump", {1500, -40}, {200, 300});
  m.PetrolMachine->getComponent<Image>()->raycastTarget = false;
  m.MachinePos = createUIObject("MachinePos", ui, {10, 10}, {420, -40});
  m.PetrolTool = sprite("PetrolTool", {}, "fuel_nozzle", {0, 8, 0}, {0.9f, 0.9f}, order::kTools);
  m.HandSign = hiddenImage("HandSign", ui, "hint_hand", {300, 60}, {100, 120});
  m.PricePopUp = hiddenImage("PricePopUp", ui, "workshop_panel", {0, 0}, {600, 300});
  for (int i = 0; i < 3; ++i) image(std::to_string(i), m.PricePopUp, "coin", {-180 + 180 * float(i), 0}, {130, 130});
  m.Bg = createUIObject("Bg", ui, {1280, 720});
  m.Bg->addComponent<Image>()->setEnabled(false);
  m.PeterolBg = art("bg_garage");

  m.AirPump = sprite("AirPump", {}, "tool_air_pump", {2.33f, -8, 0}, {1.4f, 1.8f}, order::kTools);
  m.AirPumpButton = hiddenImage("AirPumpButton", ui, "btn_air", {330, -200}, {170, 170});
  m.PumpTool = workshopTool("PumpTool", "tool_air_pump", {kOffRight, 1.8f, 0}, {1.4f, 1.8f});
  m.PumpTool->addComponent<Animator>()->setEnabled(false);
  m.TyreTool = workshopTool("TyreTool", "tyre_new", {kOffRight, 1.67f, 0}, {1.2f, 1.2f});
  m.ShinerTool = workshopTool("shinerTool", "tool_polisher", {kOffRight, 1, 0}, {1.4f, 1.2f}, "shinerCollider", 0.45f);
}

}  // namespace scenes
