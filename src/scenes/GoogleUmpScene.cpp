// "GoogleUmpScene": the parents' page about the house panels between games, with a yes or no
// kept in the preference store, the ad inspector, and the way back to the title page.
#include "ads/GoogleAdMobController.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Bind.h"
#include "platform/core/Scene.h"
#include "scenes/Prefabs.h"
#include "scenes/Scenes.h"

using namespace pf;
using namespace scenes;

namespace {

constexpr const char* kExplanation =
    "Between games this app sometimes shows a picture of another of its own trucks or levels, "
    "with a big close button after three seconds. These pictures come with the app itself: none of "
    "them is downloaded, nothing is tracked, and no information about your child leaves this computer.\n\n"
    "Show these pictures?";

// Asks for the stored consent on each call instead of keeping a copy, so the label can be
// refreshed by calling this again.
std::string choiceText() {
  switch (ads::MobileAds::consent()) {
    case ads::Consent::Granted: return "Now: shown";
    case ads::Consent::Denied: return "Now: not shown";
    case ads::Consent::Unknown: return "Now: shown (not chosen yet)";
  }
  // Reached only if consent() yields a value outside the three cases; the label is then blank.
  return "";
}

void buildConsent() {
  mainCamera(Color::hex(0xdff3ff));
  soundManager();
  auto ui = canvas("Canvas");
  image("Sheet", ui, "panel", {0, 10}, {1040, 620});
  text("Title", ui, "For parents: pictures between games", {0, 250}, {960, 70}, 44);
  text("Explanation", ui, kExplanation, {0, 80}, {960, 270}, 25);
  auto state = text("Choice", ui, choiceText(), {0, -85}, {700, 50}, 28);
  // The outer call fixes the answer and returns the click handler: choose(true) serves Yes,
  // choose(false) serves No. Both lambdas capture by value because the handlers run after
  // buildConsent has returned and its locals are gone.
  auto choose = [state](bool yes) {
    return [state, yes] {
      // Must come before choiceText(), which reads the consent back; the other way round the label
      // would show the previous answer.
      ads::MobileAds::setConsent(yes);
      if (state) state->text = choiceText();
    };
  };
  answerTouch(button("Yes", ui, "btn_yes", {-160, -190}, {150, 150}, choose(true)));
  answerTouch(button("No", ui, "btn_no", {160, -190}, {150, 150}, choose(false)));
  answerTouch(button("AdInspector", ui, "btn_settings", {380, -190}, {110, 110}, [] {
    // Without a controller instance the press does nothing.
    if (GoogleAdMobController::Instance) GoogleAdMobController::Instance->OpenAdInspector();
  }));
  // Leaves without touching the consent, so an unanswered page stays unanswered.
  answerTouch(button("Home", ui, "btn_home", {-580, 300}, {110, 110}, [] { SceneManager::loadScene("main"); }));
}

}  // namespace

void registerGoogleUmpScene() { SceneManager::registerScene("GoogleUmpScene", buildConsent); }
