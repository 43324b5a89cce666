// The house panels: a full-screen picture with a close button that appears after a moment, the
// game paused behind it. Presses anywhere on it stay on it.
#include <utility>

#include "platform/ads/AdsRuntime.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pf::ads::detail {
namespace {

// Far above the banner's -100, so a panel covers the strip.
constexpr int kPanelOrder = 1000;

// Lives on the panel's root and holds what is needed to undo the pause and report the closing.
class HousePanel : public Script {
 public:
  Ref<GameObject> closeButton;
  std::function<void()> onClose;
  float pausedFrom = 1;

  void start() override { startSequence("RevealClose", RevealClose()); }
  // Ends the panel in a fixed order. The callback is moved to a local first, so it no longer
  // depends on this object, and open() is emptied before it runs, so the callback can open another
  // panel at once. The time scale is back by then too.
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
    // Real time is needed here: the panel sets the time scale to 0, and a scaled wait would not
    // end.
    co_await waitRealtime(MobileAds::settings().closeDelay);
    closeButton->setActive(true);
  }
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
  // Tested before anything is built, so a refusal leaves no objects behind and does not touch the
  // time scale.
  if (housePanelOpen()) return false;
  auto root = createCanvas("HouseAdPanel", RenderMode::Overlay, kPanelOrder);
  dontDestroyOnLoad(root);
  uiImage("Shade", root, "", Canvas::referenceSize, {}, Color{0.05f, 0.08f, 0.15f, 0.82f});
  uiImage("Card", root, "sprites/ui_panel.svg", {980, 620}, {0, -10});
  auto pictureObj = uiImage("Picture", root, picture, {820, 480}, {0, -20});
  pictureObj->addComponent<Button>()->onClick.push_back([onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  const Settings& set = MobileAds::settings();
  auto close = uiImage("Close", root, set.closeSprite.empty() ? "sprites/shape_circle.svg" : set.closeSprite,
                       {140, 140}, {520, 270});
  auto closeButton = close->addComponent<Button>();
  // Hidden until RevealClose() has waited out the close delay.
  close->setActive(false);

  auto panel = root->addComponent<HousePanel>();
  panel->closeButton = close;
  panel->onClose = std::move(onClose);
  // A scale of 0 is stored as 1, so closing sets time running: 0.5 comes back as 0.5, but 0 comes
  // back as 1.
  panel->pausedFrom = Time::timeScale() > 0 ? Time::timeScale() : 1;
  closeButton->onClick.push_back([panel] {
    if (panel) panel->Close();
  });
  HousePanel::open() = panel;
  Time::setTimeScale(0);
  return true;
}

// Removes an open panel without going through Close(), so its onClose does not run and the time
// scale stays as it is.
void resetRuntime() {
  if (auto& panel = HousePanel::open()) destroy(Ref<GameObject>(&panel->gameObject()));
  HousePanel::open() = {};
}

}  // namespace pf::ads::detail
