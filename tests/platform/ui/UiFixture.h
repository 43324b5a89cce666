#pragma once
// A headless world with one overlay canvas on the default camera view (1 canvas unit = 10/720 world
// units) and small builders for UI elements.
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pf {

struct UiFixture : ::testing::Test {
  static constexpr float kUnit = 10.0f / 720.0f;  // world units per canvas unit

  TestWorld world;
  Ref<GameObject> canvas;

  void SetUp() override {
    Log::clear();
    world.build([&] { canvas = createCanvas("Canvas"); });
  }

  // Canvas units to the world point the pointer goes to.
  static Vec2 at(Vec2 canvasPoint) { return canvasPoint * kUnit; }

  Ref<GameObject> image(const std::string& name, Vec2 position, Vec2 size = {200, 200}, Ref<GameObject> parent = {}) {
    Ref<GameObject> obj;
    world.build([&] {
      obj = createUIObject(name, parent ? parent : canvas, size, position);
      obj->addComponent<Image>();
    });
    return obj;
  }

  // An image with a button that counts its clicks into `clicks`.
  Ref<Button> button(const std::string& name, Vec2 position, int* clicks, Ref<GameObject> parent = {}) {
    Ref<GameObject> obj = image(name, position, {200, 200}, parent);
    Ref<Button> b = obj->addComponent<Button>();
    if (clicks) b->onClick.push_back([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace pf
