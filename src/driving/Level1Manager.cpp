/*
 * Runs the mud level by opacity: each reported mud contact thickens the mud sprites on the
 * vehicle, and the first sprite's alpha decides when the cheer plays and when the level is
 * complete. Completion freezes the body and opens the level-up panel. start() reads the vehicle
 * from StartPoint, which places it in awake().
 */
#include "driving/Level1Manager.h"

#include "driving/CarController.h"
#include "driving/StartPoint.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace pf;

Ref<Level1Manager> Level1Manager::Instance;

namespace {
// From a clear overlay, the 8th contact passes the half mark (0.56) and the 14th the full one
// (0.98, after 0.91).
constexpr float kMudPerContact = 0.07f;
constexpr float kHalfMuddy = 0.5f;
constexpr float kFullyMuddy = 0.95f;
}  // namespace

void Level1Manager::start() {
  Instance = this;
  Ref<GameObject> body = StartPoint::Instance->carBody();
  mudParent = body->child(body->childCount() - 1);
  menus_.find();
}

// Normal speed, except while the pause panel, the lose menu or a full-screen ad holds the game still.
void Level1Manager::update() {
  if (!menus_.open() && !ads::MobileAds::fullScreenAdShowing()) Time::setTimeScale(1);
}

void Level1Manager::MudCollider(Ref<GameObject>, Ref<GameObject> collision) {
  if (!MudSound->isPlaying()) MudSound->play();
  collision->child(0)->getComponent<ParticleSystem>()->play();
  thickenMud();
  // issound limits the cheer to one per level, since the alpha stays above the mark afterwards.
  if (mudAlpha() > kHalfMuddy && !issound) {
    RandomSounds.at(size_t(Random::range(0, int(RandomSounds.size()))))->play();
    issound = true;
  }
  // Not capped: later contacts keep thickening and repeat the completion.
  if (mudAlpha() > kFullyMuddy) complete();
}

void Level1Manager::thickenMud() {
  for (size_t i = 0; i < mudParent->childCount(); ++i) {
    Ref<SpriteRenderer> mud = mudParent->child(i)->getComponent<SpriteRenderer>();
    cl = mud->color();
    cl.a += kMudPerContact;
    mud->setColor(cl);
  }
}

// One sprite stands for the rest: thickenMud raises them all by the same step, so they stay level
// if they start equal.
float Level1Manager::mudAlpha() const { return mudParent->child(0)->getComponent<SpriteRenderer>()->color().a; }

void Level1Manager::complete() {
  Ref<GameObject> body = StartPoint::Instance->carBody();
  FullScreenEffect->transform().setPosition(body->transform().position());
  FullScreenEffect->play();
  StartPoint::Instance->carController().GasBrakeRelease();
  StartPoint::Instance->carRigidbody().setBodyType(BodyType::Static);
  LevelUP->setActive(true);
}

void Level1Manager::Home() { SceneManager::loadScene("selection"); }
void Level1Manager::Replay() { SceneManager::loadScene(SceneManager::activeSceneName()); }
void Level1Manager::NextLevel() { SceneManager::loadScene("WashingLevel"); }
