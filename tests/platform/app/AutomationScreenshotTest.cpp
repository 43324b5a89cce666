/*
 * Checks that screenshots reach the disk as PNG files with the right size and real content, by
 * three routes: a script command, the command line option and the demo run. The tests register a
 * small picture scene, produce files in a temporary folder and load them back through readPng. A
 * script runs on a TestWorld made by the test itself, while the command line cases go through
 * App::run with a built argument list.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "platform/app/App.h"
#include "platform/app/AutomationRunner.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TempDir.h"

using namespace pf;

namespace {

// A camera on a sky background and one red square: any picture of it has two colours at least.
void buildPictureScene() {
  auto cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  GameObject::create("Square")->addComponent<SpriteRenderer>("sprites/shape_square.svg", Vec2{3, 3}, Color::hex(0xd03020));
}

// Stays all zero when a file cannot be loaded, so the size checks fail instead of the reader
// crashing.
struct Picture {
  int w = 0, h = 0;
  size_t colours = 0;
};

Picture readPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  // One fixed 32-bit format lets each pixel be read as a single integer, whatever layout the PNG
  // was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::set<uint32_t> colours;
  // Rows may be padded, so the row step is the pitch in bytes divided by 4 bytes per pixel, not
  // the width.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      colours.insert(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
  Picture p{s->w, s->h, colours.size()};
  SDL_FreeSurface(s);
  return p;
}

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::registerScene("picture", buildPictureScene);
  }
  test_support::TempDir temp{"automation-shots"};  // one per test: tests run in parallel
  // Initialised from temp, so it has to be declared after it.
  std::filesystem::path dir = temp.path;
};

// The runner's second argument is the folder that screenshot paths are relative to. The test does
// not create "sub", so writing the picture has to. Two or more colours rule out a blank image.
TEST_F(Screenshots, AScriptWritesAPictureOfTheOutputSizeBelowItsFolder) {
  TestWorld world;
  ASSERT_NE(RenderSystem::current(), nullptr);
  RenderSystem::current()->setOutputSize(320, 180);
  AutomationRunner runner([&] { world.frames(1); }, dir.string());
  AutomationOutcome out = runner.run(parseAutomation("scene picture\nframes 2\nscreenshot sub/pic.png\n", "s.play"));
  ASSERT_EQ(out.exitCode, 0) << out.message;
  Picture p = readPng((dir / "sub" / "pic.png").string());
  EXPECT_EQ(p.w, 320);
  EXPECT_EQ(p.h, 180);
  EXPECT_GE(p.colours, 2u);
}

TEST_F(Screenshots, TheCommandLineWritesOneAfterItsFramesAndTheDemoOnePerScene) {
  std::string shot = (dir / "cli.png").string();
  std::string demo = (dir / "demo").string();
  std::vector<std::string> args{"truck-workshop", "--headless", "--prefs", ":memory:", "--scene", "picture",
                                "--frames", "3", "--screenshot", shot};
  std::vector<char*> argv;
  // App::run takes writable char pointers, and these point into the strings of args. The vector
  // must stay alive and unchanged until the run returns.
  for (auto& a : args) argv.push_back(a.data());
  std::filesystem::create_directories(dir);
  ASSERT_EQ(App::run(int(argv.size()), argv.data()), 0);
  Picture p = readPng(shot);
  EXPECT_EQ(p.w, RenderSystem::kDefaultWidth);
  EXPECT_EQ(p.h, RenderSystem::kDefaultHeight);
  EXPECT_GE(p.colours, 2u);

  std::vector<std::string> demoArgs{"truck-workshop", "--demo", demo};
  // Drops the pointers of the first run before the same vector is filled for the second.
  argv.clear();
  for (auto& a : demoArgs) argv.push_back(a.data());
  ASSERT_EQ(App::run(int(argv.size()), argv.data()), 0);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(demo) / "00-start.png"));
  size_t pictures = 0;
  for (auto& e : std::filesystem::directory_iterator(demo)) pictures += e.path().extension() == ".png";
  // One picture for each registered scene plus 00-start.png; with 5 scenes registered there would
  // be 6 files.
  EXPECT_EQ(pictures, SceneManager::sceneNames().size() + 1);
}

}  // namespace
