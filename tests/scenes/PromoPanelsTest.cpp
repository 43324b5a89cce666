/*
 * Runs the title page, the level map and the menu against a small promotion feed and checks which
 * link a tile opens. SetUp serves the feed and its pictures and points the configuration at it
 * before a test loads a scene. Taps go through openThroughGate, which presses the gate's answers,
 * and a substitute opener records the links in `opened` instead of launching them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/Config.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Picture.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "support/LocalHttpServer.h"

using namespace pf;
using namespace std::chrono_literals;

namespace {

std::string jpeg(int w, int h) {
  // Four bytes a pixel, all of the same value; the cast comes first so that the product is
  // computed in size_t and not in int.
  auto b = encodeJpeg(Picture{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 90)});
  return {b.begin(), b.end()};
}

// The real scenes with a feed served on the loopback address.
struct PromotionScenes : ::testing::Test {
  static void SetUpTestSuite() { registerGameScenes(); }
  void SetUp() override {
    Log::clear();
    std::string feed = "<data>";
    for (int i = 1; i <= 3; ++i) {
      std::string n = std::to_string(i);
      server.serve("/" + n + ".jpg", jpeg(40 + i, 30), "image/jpeg");
      feed += "<game" + n + "><p>" + server.url("/" + n + ".jpg") + "</p><l>https://store.example/" + n + "</l></game" +
              n + ">";
    }
    server.serve("/feed.xml", feed + "</data>");
    server.start();
    Config::set("feed.url", server.url("/feed.xml"));
    Reachability::setOverride(true);
    LinkOpener::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Config::clear();
    // The opener holds `this`, so it must be replaced before the fixture is destroyed.
    LinkOpener::setOpener({});
    Reachability::setOverride(std::nullopt);
  }
  void play(double seconds) {
    // Sixty frames for a second asked, with a real pause after each so that the server has time to
    // reply: play(2.5) runs 150 frames over at least 450 ms.
    for (int i = 0; i < int(seconds * 60); ++i) {
      world.frames(1);
      std::this_thread::sleep_for(3ms);
    }
  }
  void press(Ref<GameObject> obj) {
    ASSERT_TRUE(obj);
    EventSystem::setSelected(obj);
    obj->getComponent<Button>()->click();
    world.frames(1);
  }
  // Taps a tile; nothing opens until a grown-up answers the gate.
  void openThroughGate(const char* tile) {
    SCOPED_TRACE(tile);
    size_t before = opened.size();
    press(GameObject::find(tile));
    EXPECT_EQ(opened.size(), before) << "the link opened without the gate";
    ASSERT_TRUE(GameObject::find("ParentalGate")) << "the gate is up";
    press(GameObject::find("Answer0")->child(0));
    if (auto second = GameObject::find("Answer1")) press(second->child(0));
    EXPECT_EQ(opened.size(), before + 1);
  }

  // Declared before the world, so it is destroyed after it and outlives the scenes that load from
  // it.
  test_support::LocalHttpServer server;
  TestWorld world;
  std::vector<std::string> opened;
};

TEST_F(PromotionScenes, TheTitleTileOpensItsGameThroughTheGateOnTheTitleAndTheLevelMap) {
  world.loadScene("main");
  play(2.5);
  ASSERT_TRUE(GameObject::find("SmallAd")) << "the tile shows its picture";
  openThroughGate("SmallAd");
  EXPECT_EQ(opened.back(), "https://store.example/1");

  world.loadScene("LevelSelection");
  play(0.5);
  EXPECT_EQ(GameObject::find("AdPanel")->transform().localPosition(), Vec3(0, 0, 0));
  openThroughGate("SmallAd");
  // The same link was recorded on the title page; it is the count in openThroughGate that shows a
  // new one opened here.
  EXPECT_EQ(opened.back(), "https://store.example/1");
}

TEST_F(PromotionScenes, TheMenuTilesOpenTheirGamesThroughTheGate) {
  world.loadScene("MainMenu");
  play(2);
  openThroughGate("ExitAd2");
  EXPECT_EQ(opened.back(), "https://store.example/2");
  openThroughGate("ExitAd3");
  EXPECT_EQ(opened.back(), "https://store.example/3");
}

}  // namespace
