// A driving level's frame without rendering: the level start places a vehicle on a road of 200
// colliders with 20 triggers along it; the gas is held, so every frame runs the controller's physics
// step, the ground probe, the contact scripts, the dust, the camera follow and the engine's systems.
// Budget: 1 ms per frame.
#include <benchmark/benchmark.h>

#include "driving/CarController.h"
#include "driving/CarInput.h"
#include "driving/StartPoint.h"
#include "platform/app/TestWorld.h"
#include "platform/kit/CameraFollow.h"
#include "platform/kit/GameManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "scenes/Prefabs.h"
#include "scenes/Vehicles.h"

namespace {

using namespace pf;

constexpr int kRoadPieces = 180;
constexpr int kTriggers = 20;
constexpr float kPiece = 4;
constexpr int kFrames = 3000;  // 50 s of driving stays on the road

void buildLevel() {
  scenes::mainCamera()->addComponent<CameraFollow>();
  scenes::soundManager();
  auto ui = scenes::canvas("Canvas");
  auto brake = scenes::image("leftButton", ui, "btn_brake", {-500, -200}, {160, 160});
  auto gas = scenes::image("Rightutton", ui, "btn_gas", {500, -200}, {160, 160});
  auto manager = GameObject::create("GameManager")->addComponent<GameManager>();
  manager->loseMenu = GameObject::create("LoseMenu");
  manager->loseMenu->setActive(false);

  for (int i = 0; i < kRoadPieces; ++i) {
    auto piece = scenes::sprite("road_tile", {}, "road_tile", {-10 + kPiece * i, -3, 0}, {kPiece, 2});
    piece->tag = "Myground";
    piece->addComponent<BoxCollider2D>()->setSize({kPiece, 1.4f});
  }
  for (int i = 0; i < kTriggers; ++i) {
    auto marker = scenes::sprite("coin", {}, "coin", {10 + 30.0f * i, -0.8f, 0}, {1, 1});
    marker->addComponent<BoxCollider2D>()->setTrigger(true);
  }

  auto start = GameObject::create("StartPoint");
  start->transform().setPosition({0, 0, 0});
  auto sp = start->addComponent<StartPoint>();
  sp->cars = {scenes::vehicleTemplate(0)};
  sp->leftButton = brake;
  sp->Rightutton = gas;
  GameObject::create("CarInput")->addComponent<CarInput>();
}

void BM_DrivingFrame(benchmark::State& state) {
  TestWorld world;
  world.build(buildLevel);
  world.seconds(0.5);
  CarInput::Instance->Gas();
  for (auto _ : state) world.frames(1);
  state.counters["x"] = float(CarInput::Instance->carController->transform().position().x);
}
BENCHMARK(BM_DrivingFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
