#pragma once
// A headless world with a camera, helpers to place sprites, and a captured frame to read pixels from.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/TestWorld.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace pf::test {

struct Pixel {
  int r, g, b, a;
  bool near(Color c, int tol = 12) const {
    return std::abs(r - int(c.r * 255)) <= tol && std::abs(g - int(c.g * 255)) <= tol &&
           std::abs(b - int(c.b * 255)) <= tol;
  }
};

class Frame {
 public:
  explicit Frame(SDL_Surface* s) : s_(s) {}
  Frame(const Frame&) = delete;
  ~Frame() { SDL_FreeSurface(s_); }
  explicit operator bool() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Pixel at(int x, int y) const {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s_->pixels) + y * s_->pitch);
    Uint32 p = row[x];
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), int(p >> 24)};
  }

 private:
  SDL_Surface* s_;
};

inline const Color kSky = Color::hex(0x8fd3f4);
inline const Color kRed = Color::hex(0xff0000);
inline const Color kGreen = Color::hex(0x00ff00);
inline const Color kBlue = Color::hex(0x0000ff);

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    Assets::setRoot(TW_ASSET_DIR);
    render().setOutputSize(100, 100);
  }
  ~RenderFixture() override {
    if (!sdlRenderer_) return;
    render().useRenderer(nullptr, 100, 100);  // its textures go before the renderer does
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(sdlTarget_);
  }

  // Draws through an SDL renderer, as a window does, instead of straight into the offscreen surface.
  void drawThroughSdlRenderer() {
    int w = render().outputWidth(), h = render().outputHeight();
    sdlTarget_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(sdlTarget_);
    ASSERT_TRUE(sdlRenderer_);
    render().useRenderer(sdlRenderer_, w, h);
  }

  RenderSystem& render() { return *world.engine().system<RenderSystem>(); }

  // A main camera of `size` at (x, y, -10) with the given aspect and a sky background.
  Ref<Camera> makeCamera(float aspect = 1, float size = 5, Vec2 at = {0, 0}) {
    auto obj = GameObject::create("Main Camera");
    obj->tag = "MainCamera";
    obj->transform().setPosition({at.x, at.y, -10});
    auto cam = obj->addComponent<Camera>();
    cam->aspect = aspect;
    cam->orthographicSize = size;
    cam->backgroundColor = kSky;
    return cam;
  }

  Ref<SpriteRenderer> makeSprite(const std::string& name, Vec3 at, Vec2 size, Color color, int order = 0,
                                 const std::string& sprite = "sprites/shape_square.svg", Ref<GameObject> parent = {}) {
    auto obj = GameObject::create(name, parent);
    obj->transform().setPosition(at);
    return obj->addComponent<SpriteRenderer>(sprite, size, color, order);
  }

  Frame capture() { return Frame(render().capture()); }

  // The output pixel whose centre shows world point (x, y) with the default 100 x 100 view of 10 units.
  static Vec2 worldOfPixel(int px, int py) { return {(px + 0.5f) / 10 - 5, 5 - (py + 0.5f) / 10}; }

  TestWorld world;

 private:
  SDL_Surface* sdlTarget_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
};

// For pixel tests that must hold on both drawing paths.
class BothPaths : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) drawThroughSdlRenderer();
  }
};

inline std::string pathName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "SdlRenderer" : "Offscreen";
}

}  // namespace pf::test
