// The filling station, the fuel machine and its nozzle, the air pump, the tyre tool and the
// polisher of a workshop bay, and the tool-bar slots that call them in: the polisher's slot brings
// the tyre tool first (let go on a wheel, it hands over to the polisher), the air pump's slot the
// air pump, the fuel pump's slot the pump panel and its nozzle (the second page turn). A price
// picked at the filling station, or a press on the pump panel once the nozzle is in, rolls the fuel
// machine up to the tank and shows its hold button.
#include "platform/core/Bind.h"
#include "platform/core/EnableTrigger.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "scenes/Prefabs.h"
#include "scenes/WorkshopKit.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace scenes {

namespace order = workshop_order;

namespace {

// A round hold button at the bay's place for them, pulsing to be pressed.
Ref<GameObject> holdButton(std::string name, Ref<GameObject> ui, std::string_view art, std::function<void()> down,
                           std::function<void()> up) {
  auto b = hiddenImage(std::move(name), ui, art, kHoldButtonAt, {170, 170});
  auto trigger = b->addComponent<EventTrigger>();
  trigger->down.push_back([b] { touchAnswer(b); });
  trigger->down.push_back(std::move(down));
  trigger->up.push_back(std::move(up));
  pulse(b, 1.1f, 0.4f);
  return b;
}

// The pump on its trolley. Its origin is the nozzle's tip, so that it parks with the nozzle in the
// tank: child 0 the pump, 1 the trolley wheels (gone when it parks), 2 the nozzle in the tank
// (shown when it arrives), then the hose. Fuelling makes the pump bob and the hose swell.
Ref<GameObject> fuelMachine(AssemblyManagerNew& m) {
  auto machine = GameObject::create("PetrolMach");
  machine->transform().setPosition({kOffRight, -0.6f, 0});
  sprite("Pump", machine, "fuel_machine", {-3.2f, -0.4f, 0}, {1.7f, 2.6f}, order::kTools - 3);
  sprite("Trolley", machine, "fuel_trolley", {-3.2f, -1.75f, 0}, {1.9f, 0.6f}, order::kTools - 4);
  sprite("Nozzle", machine, "fuel_nozzle", {0, 0, 0}, {0.8f, 0.8f}, order::kTools - 1)->setActive(false);
  m.petPip = sprite("petPip", machine, "fuel_hose_long", {-1.6f, 0.05f, 0}, {3.1f, 1.1f}, order::kTools - 2);
  auto clip = machine->addComponent<Animation>();
  clip->playAutomatically = false;
  clip->clips.push_back(
      {"Pumping",
       {{"Pump", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {0.25f, {1.04f, 0.97f, 1}}, {0.5f, {1, 1, 1}}}},
        {"petPip", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {0.25f, {1, 1.12f, 1}}, {0.5f, {1, 1, 1}}}}},
       true});
  return machine;
}

void fillingStation(AssemblyManagerNew& m, Ref<GameObject> ui) {
  // Over the garage until the filling station: bunting; then the station's canopy and signs.
  m.Bg = image("Bg", ui, "workshop_bunting", {0, 0}, {1280, 720});
  m.Bg->getComponent<Image>()->raycastTarget = false;
  m.Bg->setSiblingIndex(0);
  m.PeterolBg = art("bg_filling_station");

  m.PricePopUp = hiddenImage("PricePopUp", ui, "workshop_panel", {0, 0}, {640, 300});
  m.PricePopUp->getComponent<Image>()->raycastTarget = true;  // the garage waits behind it
  for (int coins = 1; coins <= 3; ++coins) {
    auto price = button(std::to_string(coins - 1), m.PricePopUp, "price_tag", {-200 + 200 * float(coins - 1), 0},
                        {170, 170}, {});
    auto picture = image("Coins", price->gameObjectRef(), "price_coins_" + std::to_string(coins), {0, 0}, {130, 130});
    picture->getComponent<Image>()->raycastTarget = false;
    answerTouch(price);
    pulse(price->gameObjectRef(), 1.08f, 0.3f * float(coins));
    // Any price will do: the machine rolls up to the tank.
    price->onClick.push_back(bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::SelectPrice));
    price->onClick.push_back(bind(Ref<AssemblyManagerNew>(&m), &AssemblyManagerNew::ShowpetTool));
  }
}

// The pump panel of the second page turn and its nozzle. The nozzle's frame is set so that its
// place for each truck number lands on the back of that vehicle standing on the lift; a tap puts
// it there, then the panel can be pressed to fuel.
void nozzle(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  auto panel = button("PetrolMachine", ui, "fuel_machine", {1500, -40}, {170, 250},
                      bind(self, &AssemblyManagerNew::ShowpetTool));
  answerTouch(panel);
  auto obj = panel->gameObjectRef();
  obj->getComponent<Image>()->raycastTarget = false;
  panel->onClick.push_back([self, obj] {  // once: the machine is on its way
    obj->getComponent<Image>()->raycastTarget = false;
    self->HandSign->setActive(false);
  });
  image("Screen", panel->gameObjectRef(), "sparkle", {0, 70}, {80, 80})->getComponent<Image>()->raycastTarget = false;
  m.PetrolMachine = panel->gameObjectRef();
  // It parks tilted beside the tool bar, not under it.
  constexpr float kParkX = 365;
  m.MachinePos = createUIObject("MachinePos", ui, {10, 10}, {kParkX, -40});
  m.HandSign = hiddenImage("HandSign", ui, "hint_hand", {kParkX, 135}, {100, 120});
  m.HandSign->transform().setLocalEulerAngles({0, 0, 180});

  auto frame = GameObject::create("NozzleFrame");
  frame->transform().setPosition({0, 1, 0});
  frame->transform().setLocalScale({0.6f, 0.6f, 1});
  m.PetrolTool = sprite("PetrolTool", frame, "fuel_nozzle", {0, 8, 0}, {2.3f, 2.3f}, order::kTools);
  triggerCircle(m.PetrolTool, 1.1f);
  pressable(m.PetrolTool, bind(self, &AssemblyManagerNew::PetrolCollider));
  pulse(m.PetrolTool, 1.1f, 0.3f);
}

void airPump(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  m.AirPump = sprite("AirPump", {}, "air_compressor", {2.33f, -8, 0}, {1.6f, 1.6f}, order::kTools - 1);
  sprite("Hose", m.AirPump, "air_hose", {-0.9f, 0.55f, 0}, {1.3f, 0.9f}, order::kTools - 2);
  auto pumpButton =
      button("AirPumpButton", ui, "btn_air", kHoldButtonAt, {170, 170}, bind(self, &AssemblyManagerNew::ShowPumpTool));
  answerTouch(pumpButton);
  pulse(pumpButton->gameObjectRef(), 1.1f, 0.4f);
  GameObject::create("SparkAt", pumpButton->gameObjectRef());  // the press sparks here
  m.AirPumpButton = pumpButton->gameObjectRef();

  // The hand pump belongs with its button: it waits off screen right and goes when the button goes.
  // Under the canvas its sizes are in canvas units.
  Vec3 waiting = Vec3{kOffRight, 1.8f, 0} * (1 / kCanvasUnit) - Vec3{kHoldButtonAt.x, kHoldButtonAt.y, 0};
  m.PumpTool = sprite("PumpTool", m.AirPumpButton, "air_hand_pump", waiting, {108, 144}, order::kTools);
  triggerBox(m.PumpTool, {108, 144});
  sprite("Handle", m.PumpTool, "air_hand_pump_handle", {0, 54, 0}, {80, 50}, order::kTools + 1);
  auto pumping = m.PumpTool->addComponent<Animator>();
  pumping->clip = {"Pumping",
                   {{"Handle", AnimatedProperty::Position, {{0, {0, 54, 0}}, {0.2f, {0, 14, 0}}, {0.4f, {0, 54, 0}}}}},
                   true};
  pumping->setEnabled(false);
  pressable(m.PumpTool, bind(self, &AssemblyManagerNew::PumpIn))
      ->up.push_back(bind(self, &AssemblyManagerNew::PumpOut));
  m.AirPumpButton->addComponent<EnableTrigger>()->shown = bind(self, &AssemblyManagerNew::PumpOut);
  m.AirPumpButton->setActive(false);
}

}  // namespace

// ---------------------------------------------------------------- fuel, air, tyres, polish

void servicePieces(AssemblyManagerNew& m, Ref<GameObject> ui) {
  Ref<AssemblyManagerNew> self(&m);
  m.FuelAdded = audio("FuelAdded", {}, "petrol", 0.6f, true);
  m.PetrolMach = fuelMachine(m);
  m.PetrolButton = holdButton("PetrolButton", ui, "btn_fuel", bind(self, &AssemblyManagerNew::MachineClick),
                              bind(self, &AssemblyManagerNew::MachineClickOff));
  // A button held until its stage ended went away without its release: it comes back let go.
  m.PetrolButton->addComponent<EnableTrigger>()->shown = bind(self, &AssemblyManagerNew::MachineClickOff);
  fillingStation(m, ui);
  nozzle(m, ui);
  airPump(m, ui);

  m.TyreTool = workshopTool("TyreTool", "tool_tyre_brush", {kOffRight, 1.67f, 0}, {1.5f, 1.5f});
  pulse(m.TyreTool, 1.1f, 0.3f);
  pressable(m.TyreTool, {})->up.push_back(bind(self, &AssemblyManagerNew::TyreToolUp));
  m.ShinerTool = workshopTool("shinerTool", "tool_polisher", {kOffRight, 1, 0}, {1.4f, 1.2f}, "shinerCollider", 0.45f);
}

void serviceSlots(AssemblyManagerNew& m) {
  Ref<AssemblyManagerNew> self(&m);
  auto slot = [&](size_t k) -> Button& { return *m.ToolButtons[k]->getComponent<Button>(); };
  slot(5).onClick.push_back(bind(self, &AssemblyManagerNew::ShowTyreTool));
  slot(6).onClick.push_back(bind(self, &AssemblyManagerNew::StartPump));
  slot(7).onClick.push_back(bind(self, &AssemblyManagerNew::ClickNext2));
}

}  // namespace scenes
