/*
 * Keeps a single canvas across scene loads and places its two panels anew every frame. The scene
 * decides first and the connection last, so being offline overrides whatever the scene chose.
 */
#include "ads/smartBannerCanvas.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/Reachability.h"

using namespace pf;

Ref<smartBannerCanvas> smartBannerCanvas::Instance;

namespace {
constexpr Vec3 kShown{0, 0, 0};
constexpr Vec3 kParked{0, -800, 0};
}  // namespace

void smartBannerCanvas::awake() {
  // A scene that brings its own copy of the canvas loses that copy here; the first one stays.
  if (Instance && Instance.get() != this) {
    destroy(Ref<GameObject>(&gameObject()));
    return;
  }
  gameObject().setParent({});
  Instance = Ref<smartBannerCanvas>(this);
  dontDestroyOnLoad(Ref<GameObject>(&gameObject()));
}

void smartBannerCanvas::update() {
  Transform& a = gameObject().child(0)->child(0)->transform();
  Transform& b = gameObject().child(1)->child(0)->transform();
  const std::string& scene = SceneManager::activeSceneName();
  // In "Selection" neither branch runs, so the panels stay where the previous scene or an offline
  // spell left them.
  if (scene == "main" || scene == "LevelSelection") {
    a.setLocalPosition(kShown);
    b.setLocalPosition(kParked);
  } else if (scene != "Selection") {
    a.setLocalPosition(kParked);
    b.setLocalPosition(kParked);
  }
  bool offline = !Reachability::internetReachable();
  // Said once when the connection goes, not every frame.
  if (offline && !offline_) Log::info("Error. Check internet connection!");
  offline_ = offline;
  if (offline) {
    a.setLocalPosition(kParked);
    b.setLocalPosition(kParked);
  }
}
