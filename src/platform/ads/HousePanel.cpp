// The house panels: a full-screen picture with a close button that appears after a moment, the
// game paused behind it. Presses anywhere on it stay on it.
#include <utility>

#include <algorithm>
#include <cmath>

#include "platform/ads/AdsRuntime.h"
#include "platform/ads/MobileAds.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pf::ads::detail {
namespace {

constexpr int kPanelOrder = 1000;

constexpr float kPopSeconds = 0.35f;
constexpr float kPopGrowth = 0.06f;

class HousePanel : public Script {
 public:
  Ref<GameObject> closeButton;
  Ref<GameObject> picture;
  std::function<void()> onClose;
  float pausedFrom = 1;

  void start() override { startSequence("RevealClose", RevealClose()); }
  // The game behind is paused, so the picture answers a press on real time: a sound and a pop.
  void Pressed() {
    if (auto sound = picture->getComponent<AudioSource>()) sound->play();
    // A press during a running pop restarts it from the full time, so pops do not add up.
    popLeft_ = kPopSeconds;
  }
  void update() override {
    if (popLeft_ <= 0) return;
    // The unscaled delta is needed because the time scale is 0 while the panel is up. Clamping at
    // 0 makes the last step land on the end of the curve.
    popLeft_ = std::max(0.0f, popLeft_ - Time::unscaledDeltaTime());
    // Half a sine wave: with 0.35 s left the scale is 1, with 0.175 s left it is 1.06, and at 0 it
    // is back to about 1.
    const float grow = 1 + kPopGrowth * std::sin(3.14159265f * (1 - popLeft_ / kPopSeconds));
    picture->transform().setLocalScale({grow, grow, 1});
  }
  // The callback is moved out first so that it does not depend on the panel any more. The time
  // scale is restored and open() emptied before it runs, so a callback may open the next panel at
  // once: that one finds the slot free and reads the restored scale, not 0.
  void Close() {
    Time::setTimeScale(pausedFrom);
    auto done = std::move(onClose);
    destroy(Ref<GameObject>(&gameObject()));
    open() = {};
    if (done) done();
  }
  static Ref<HousePanel>& open() {
    static Ref<HousePanel> panel;
    return panel;
  }

 private:
  Sequence RevealClose() {
    // Game time stands still at scale 0, so a wait on it would not end and the button would stay
    // hidden.
    co_await waitRealtime(MobileAds::settings().closeDelay);
    closeButton->setActive(true);
  }
  float popLeft_ = 0;
};

Ref<GameObject> uiImage(std::string name, Ref<GameObject> parent, std::string sprite, Vec2 size, Vec2 at,
                        Color color = Color::white()) {
  auto obj = createUIObject(std::move(name), parent, size, at);
  obj->addComponent<Image>(std::move(sprite), color);
  return obj;
}

}  // namespace

bool housePanelOpen() { return bool(HousePanel::open()); }

bool openHousePanel(const std::string& picture, std::function<void()> onClick, std::function<void()> onClose) {
  if (housePanelOpen()) return false;
  auto root = createCanvas("HouseAdPanel", RenderMode::Overlay, kPanelOrder);
  dontDestroyOnLoad(root);
  uiImage("Shade", root, "", Canvas::referenceSize, {}, Color{0.05f, 0.08f, 0.15f, 0.82f});
  uiImage("Card", root, "sprites/ui_panel.svg", {980, 620}, {0, -10});
  auto pictureObj = uiImage("Picture", root, picture, {820, 480}, {0, -20});
  const Settings& set = MobileAds::settings();
  // Without a clip no AudioSource is added; Pressed() then finds none and only pops the picture.
  if (!set.touchClip.empty()) {
    auto sound = pictureObj->addComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->setClip(AudioClips::get(set.touchClip));
  }
  auto close = uiImage("Close", root, set.closeSprite.empty() ? "sprites/shape_circle.svg" : set.closeSprite,
                       {140, 140}, {520, 270});
  auto closeButton = close->addComponent<Button>();
  close->setActive(false);

  auto panel = root->addComponent<HousePanel>();
  panel->closeButton = close;
  panel->picture = pictureObj;
  pictureObj->addComponent<Button>()->onClick.push_back([panel, onClick = std::move(onClick)] {
    if (panel) panel->Pressed();
    if (onClick) onClick();
  });
  panel->onClose = std::move(onClose);
  // The scale to return to is kept above 0: a game at 0.5 goes back to 0.5, one already at 0 goes
  // to 1. It must be read before the scale is set to 0 below.
  panel->pausedFrom = Time::timeScale() > 0 ? Time::timeScale() : 1;
  closeButton->onClick.push_back([panel] {
    if (panel) panel->Close();
  });
  HousePanel::open() = panel;
  Time::setTimeScale(0);
  return true;
}

// Drops an open panel without running its onClose, unlike Close().
void resetRuntime() {
  if (auto& panel = HousePanel::open()) destroy(Ref<GameObject>(&panel->gameObject()));
  HousePanel::open() = {};
}

}  // namespace pf::ads::detail
