// The ad inspector: a panel for parents listing each ad unit with its state, the fill setting,
// the consent and the latest events.
#include <string>

#include "platform/ads/AdsRuntime.h"
#include "platform/ads/MobileAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pf::ads {
namespace {

// Higher than the house panel's 1000, so the inspector lies over an open panel.
constexpr int kInspectorOrder = 1100;

std::string fillName(const Settings& s) {
  switch (s.fill) {
    case Fill::Always: return "every request";
    case Fill::Never: return "no request";
    // With everyNth at 3 this reads "every 3. request".
    case Fill::EveryNth: return "every " + std::to_string(s.everyNth) + ". request";
  }
  return "";
}

std::string consentName(Consent c) {
  switch (c) {
    case Consent::Granted: return "house panels allowed";
    case Consent::Denied: return "house panels refused";
    case Consent::Unknown: return "not asked yet (house panels allowed)";
  }
  return "";
}

// The settings and the units in one column, the latest events in the other, so that a full list
// of both stays on the card.
std::string settingsReport() {
  std::string out = "Ad inspector\n\nAll ads are this game's own pictures; nothing leaves this computer. ";
  out += "Every request is marked child-directed.\n\nFill: " + fillName(MobileAds::settings()) + "\n";
  out += "Consent: " + consentName(MobileAds::consent()) + "\n\nUnits:\n";
  for (const auto& u : detail::units()) out += u.kind + ": " + u.state + " (" + u.unitId + ")\n";
  return out;
}

std::string eventsReport() {
  std::string out = "Latest events:\n";
  for (const auto& e : detail::recentEvents()) out += e + "\n";
  return out;
}

void column(Ref<GameObject> card, const char* name, std::string report, float x) {
  auto obj = createUIObject(name, card, {490, 580}, {x, 0});
  auto t = obj->addComponent<Text>(std::move(report), 20, Color::hex(0x2a2a3a));
  t->alignment = TextAlign::Left;
  t->raycastTarget = false;
}

}  // namespace

void MobileAds::openAdInspector(std::function<void(std::optional<AdError>)> done) {
  if (GameObject::find("AdInspectorPanel")) {
    if (done) MobileAdsEventExecutor::executeInUpdate([done] { done(AdError{"The inspector is already open."}); });
    return;
  }
  auto root = createCanvas("AdInspectorPanel", RenderMode::Overlay, kInspectorOrder);
  dontDestroyOnLoad(root);
  // Over the whole screen, so that no button of the page behind takes a press while it is open.
  createUIObject("Shade", root, Canvas::referenceSize)->addComponent<Image>("", Color{0.05f, 0.08f, 0.15f, 0.6f});
  auto card = createUIObject("Card", root, {1080, 640});
  card->addComponent<Image>("", Color{1, 1, 1, 0.97f});
  column(card, "Report", settingsReport(), -255);
  column(card, "Events", eventsReport(), 255);
  auto close = createUIObject("Close", root, {110, 110}, {500, 280});
  close->addComponent<Image>(settings().closeSprite.empty() ? "sprites/shape_circle.svg" : settings().closeSprite);
  close->addComponent<Button>()->onClick.push_back([root] {
    if (root) destroy(root);
  });
  detail::record("inspector opened");
  if (done) MobileAdsEventExecutor::executeInUpdate([done] { done(std::nullopt); });
}

}  // namespace pf::ads
