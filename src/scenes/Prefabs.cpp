/*
 * Builds the ready-made objects that the scenes are put together from: camera, pictures, controls,
 * sounds, particles, the driver and the pause and lose menus. The small helpers carry the larger
 * ones: a button is an image with a click list, a meter is a locked slider, and sparkle is a
 * changed confetti. The touch answers look up SoundManager::Instance at the moment of the press,
 * so a scene that uses them needs a live sound manager by then. The menus hide their panel but
 * keep their controller on a separate active object, which can show the panel again.
 */
#include "scenes/Prefabs.h"

#include "animation/EyeClose.h"
#include "animation/EyeMovement.h"
#include "animation/HeartBeatAnimationEffect.h"
#include "animation/LipsAnim.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Bind.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/PromoPanels.h"
#include "shell/Pause.h"
#include "shell/selectionManager.h"
#include "shell/SettingsLoader.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace scenes {
namespace {
constexpr float kViewHeight = 10;
// At 16:9 the view is 10 * 16 / 9, about 17.78 units wide.
constexpr float kViewWidth = kViewHeight * 16 / 9;
}  // namespace

// Takes the bare picture name: "coin" becomes "sprites/game/coin.svg". Pictures outside that
// folder, such as the slider's track, are given by their full path instead.
std::string art(std::string_view name) { return "sprites/game/" + std::string(name) + ".svg"; }

Ref<GameObject> mainCamera(Color background) {
  auto cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  // Set back on z, so that the scene's objects around z = 0 and the background at z = 5 both lie
  // in front of the camera.
  cam->transform().setLocalPosition({0, 0, -10});
  cam->addComponent<Camera>()->backgroundColor = background;
  return cam;
}

// `position` is local to `parent`, so a parent's scale and place apply on top of it; `size` is in
// the same local units. A higher `order` is drawn in front.
Ref<GameObject> sprite(std::string name, Ref<GameObject> parent, std::string_view artName, Vec3 position, Vec2 size,
                       int order) {
  auto obj = GameObject::create(std::move(name), parent);
  obj->transform().setLocalPosition(position);
  obj->addComponent<SpriteRenderer>(art(artName), size, Color::white(), order);
  return obj;
}

Ref<GameObject> background(std::string_view artName, Ref<GameObject> parent) {
  // Sized to the whole view; order -100 keeps it behind sprites of ordinary order.
  return sprite("Background", parent, artName, {0, 0, 5}, {kViewWidth, kViewHeight}, -100);
}

Ref<GameObject> canvas(std::string name, int order) { return createCanvas(std::move(name), RenderMode::Overlay, order); }

Ref<GameObject> image(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 position, Vec2 size) {
  auto obj = createUIObject(std::move(name), parent, size, position);
  obj->addComponent<Image>(art(artName));
  return obj;
}

Ref<Button> button(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 position, Vec2 size,
                   std::function<void()> onClick) {
  auto obj = image(std::move(name), parent, artName, position, size);
  auto b = obj->addComponent<Button>();
  // An empty callback isn't stored, since calling an empty std::function throws. Such a button
  // starts with an empty click list, to which handlers can still be added.
  if (onClick) b->onClick.push_back(std::move(onClick));
  return b;
}

// The Slider sits on the track object, and its fill and handle are children that let presses
// through, so the track is what receives the touch.
Ref<Slider> slider(std::string name, Ref<GameObject> parent, Vec2 position, Vec2 size,
                   std::function<void(float)> onChange) {
  // Rounded and outlined like the rest of the art.
  auto track = createUIObject(std::move(name), parent, size, position);
  track->addComponent<Image>("sprites/ui_track.svg");
  auto fill = createUIObject("Fill", track, size);
  fill->addComponent<Image>("sprites/ui_fill.svg")->raycastTarget = false;
  // A square handle 1.6 times the bar's height: a bar 24 high gets one of 38.4, which stands out
  // 7.2 above and below.
  auto handle = createUIObject("Handle", track, {size.y * 1.6f, size.y * 1.6f});
  handle->addComponent<Image>(art("coin"))->raycastTarget = false;
  auto s = track->addComponent<Slider>();
  s->fillRect = fill;
  s->handleRect = handle;
  if (onChange) s->onValueChanged.push_back(std::move(onChange));
  return s;
}

// A slider that only shows a value: it has no change callback and takes no input. Code still moves
// it by setting the value on the returned slider.
Ref<Slider> meter(std::string name, Ref<GameObject> parent, Vec2 position, Vec2 size) {
  auto s = slider(std::move(name), parent, position, size, {});
  s->setInteractable(false);
  // Without this the locked slider would be drawn in its disabled tint; white leaves the picture's
  // colours as they are.
  s->disabledTint = Color::white();
  return s;
}

Ref<Text> text(std::string name, Ref<GameObject> parent, std::string content, Vec2 position, Vec2 size, float fontSize,
               Color color) {
  auto obj = createUIObject(std::move(name), parent, size, position);
  auto t = obj->addComponent<Text>(std::move(content), fontSize, color);
  // Labels lie on top of buttons, so they must let the press through to the button below.
  t->raycastTarget = false;
  return t;
}

Ref<AudioSource> audio(std::string name, Ref<GameObject> parent, std::string_view clip, float volume, bool loop) {
  auto src = GameObject::create(std::move(name), parent)->addComponent<AudioSource>();
  // These sources wait for an explicit play(); without this line a scene could start with its
  // effects sounding at once.
  src->playOnAwake = false;
  src->setClip(AudioClips::get(clip));
  src->setVolume(volume);
  src->setLoop(loop);
  return src;
}

// Each table row pairs a pointer to a SoundManager field with the clip and volume of the source
// stored there. A new sound needs its field in SoundManager and one row here; a field without a
// row isn't set by this function.
Ref<SoundManager> soundManager() {
  auto obj = GameObject::create("SoundManager");
  auto sm = obj->addComponent<SoundManager>();
  struct Slot {
    Ref<AudioSource> SoundManager::*field;
    const char* name;
    const char* clip;
    float volume;
  };
  // SpraySound and spraySound are two separate fields that differ only in the first letter's case.
  // They share the "spray" clip but play at 0.6 and 0.5.
  static const Slot slots[] = {
      {&SoundManager::DropSound, "DropSound", "drop", 0.8f},
      {&SoundManager::ToolDoneSound, "ToolDoneSound", "tool_done", 0.8f},
      {&SoundManager::CleaningSound, "CleaningSound", "cleaning", 0.6f},
      {&SoundManager::ShowerSound, "ShowerSound", "shower", 0.6f},
      {&SoundManager::RollerSound, "RollerSound", "roller", 0.6f},
      {&SoundManager::SpraySound, "SpraySound", "spray", 0.6f},
      {&SoundManager::wrenchSound, "wrenchSound", "wrench", 0.7f},
      {&SoundManager::AirSound, "AirSound", "air", 0.6f},
      {&SoundManager::DragSound, "DragSound", "drag", 0.6f},
      {&SoundManager::TouchSound, "TouchSound", "touch", 0.8f},
      {&SoundManager::petrolSound, "petrolSound", "petrol", 0.7f},
      {&SoundManager::jumpSound, "jumpSound", "jump", 0.7f},
      {&SoundManager::CoinSound, "CoinSound", "coin", 0.8f},
      {&SoundManager::startSound, "startSound", "start", 0.7f},
      {&SoundManager::BallonSound, "BallonSound", "balloon", 0.7f},
      {&SoundManager::spraySound, "spraySound", "spray", 0.5f},
      {&SoundManager::SoapSound, "SoapSound", "soap", 0.7f},
      {&SoundManager::CompletionSound, "CompletionSound", "completion", 0.8f},
      {&SoundManager::MachineSound, "MachineSound", "machine", 0.5f},
  };
  // The sources are children of the manager's object, so they live and go with it.
  for (const Slot& s : slots) (*sm).*(s.field) = audio(s.name, obj, s.clip, s.volume);
  return sm;
}

// Returns a recipe rather than an object: nothing is created until the template's function is run,
// and each run makes a new looping source. Unlike audio(), it leaves playOnAwake at its default.
Template musicTemplate() {
  return Template{"LevelMusic", [] {
                    auto music = GameObject::create("LevelMusic");
                    auto src = music->addComponent<AudioSource>();
                    src->setClip(AudioClips::get("music"));
                    src->setLoop(true);
                    src->setVolume(0.5f);
                    return music;
                  }};
}

// `sounds` must not be null, as its CoinSound is read here; call soundManager() first.
Ref<SettingsLoader> settingsLoader(Ref<SoundManager> sounds, Ref<GameObject> distanceSlider) {
  auto loader = GameObject::create("SettingsLoader")->addComponent<SettingsLoader>();
  // A scene without a distance bar gets an empty object in its place, so the loader's field is set
  // either way.
  loader->distanceSlider = distanceSlider ? distanceSlider : GameObject::create("distanceSlider");
  loader->coinAudio = sounds->CoinSound;
  loader->musicTemplate = musicTemplate();
  return loader;
}

// `canvasObj` must carry a Canvas, because its sorting order is read for the panel's canvas: a
// scene canvas at 0 puts the panel at 1. The pause button itself stays on the scene's canvas.
Ref<Pause> pauseMenu(Ref<GameObject> canvasObj) {
  auto pause = GameObject::create("Pause", canvasObj)->addComponent<Pause>();
  answerTouch(button("Pausing", canvasObj, "btn_pause", {-560, 280}, {110, 110}, bind(pause, &Pause::Pausing)));
  // On a canvas of its own just above the scene's, so the panel covers every control there.
  auto top = canvas("PauseCanvas", canvasObj->getComponent<Canvas>()->sortingOrder + 1);
  auto panel = createUIObject("PauseMen", top, {1280, 720});
  panel->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.55f});
  image("PausePanel", panel, "panel", {0, 0}, {720, 380});
  answerTouch(button("Resume", panel, "btn_resume", {-200, 0}, {170, 170}, bind(pause, &Pause::Resume)));
  answerTouch(button("Retry", panel, "btn_retry", {0, 0}, {170, 170}, bind(pause, &Pause::Retry)));
  answerTouch(button("Exit", panel, "btn_exit", {200, 0}, {170, 170}, bind(pause, &Pause::Exit)));
  cachedFeedTiles(panel, 270);
  panel->setActive(false);
  pause->PauseMen = panel;
  return pause;
}

// One burst of 80 pieces: with rate 0 and no looping, nothing follows it. The system is returned
// so that callers can adjust it, as sparkle does.
Ref<ParticleSystem> confetti(std::string name, Ref<GameObject> parent, Vec3 position) {
  auto obj = GameObject::create(std::move(name), parent);
  obj->transform().setLocalPosition(position);
  auto ps = obj->addComponent<ParticleSystem>();
  ps->looping = false;
  ps->burst = 80;
  ps->rate = 0;
  ps->lifetime = 1.6f;
  ps->lifetimeSpread = 0.4f;
  ps->speed = 7;
  ps->speedSpread = 3;
  ps->size = 0.35f;
  ps->sizeSpread = 0.1f;
  ps->gravity = 0.5f;
  ps->spin = 240;
  ps->shape = EmitterShape::Cone;
  ps->shapeAngle = 60;
  ps->sprite = art("confetti");
  ps->sortingOrder = 200;
  return ps;
}

Ref<ParticleSystem> sparkle(std::string name, Ref<GameObject> parent, Vec3 position) {
  // Only the values below differ; the lifetime, size, spin, speed spread and sorting order still
  // come from confetti, so changing them there changes the sparkle too.
  auto ps = confetti(std::move(name), parent, position);
  ps->burst = 30;
  ps->speed = 3;
  ps->gravity = 0;
  ps->shape = EmitterShape::Circle;
  ps->shapeRadius = 0.3f;
  ps->sprite = art("sparkle");
  // White with zero alpha, so the sparks fade out instead of vanishing at the end of their life.
  ps->endColor = Color{1, 1, 1, 0};
  return ps;
}

// Adds a new component on every call, so call it once per object. To hold the beat back, disable
// the component afterwards, as the level map does for its areas.
void pulse(Ref<GameObject> obj, float intensity, float delay) {
  auto beat = obj->addComponent<HeartBeatAnimationEffect>();
  beat->intensity = intensity;
  beat->delay = delay;
}

// The face is laid out once for a figure 2 units tall, and scaling the figure's root then brings
// the whole to `height`. `driver` selects the picture, so 3 needs "driver_3". The parts use orders
// from `order` to `order` + 2; leave those free of other sprites that overlap the figure.
Ref<GameObject> driverFigure(std::string name, Ref<GameObject> parent, int driver, Vec3 position, float height,
                             int order) {
  // The face's places and sizes on the 2-unit-tall figure picture.
  constexpr float kFigureHeight = 2;
  constexpr float kEyeX = 0.18f, kEyeY = 0.20f, kLipsY = -0.10f;
  auto figure = sprite(std::move(name), parent, "driver_" + std::to_string(driver), position, {1.6f, kFigureHeight}, order);
  // For a height of 3, k is 1.5, and the eyes at 0.20 come out 0.30 above the figure's centre.
  float k = height / kFigureHeight;
  figure->transform().setLocalScale({k, k, 1});
  // Each pupil looks around inside a socket scaled to a quarter, so its reach stays under the lid.
  constexpr float kSocket = 0.25f;
  for (float side : {-1.0f, 1.0f}) {
    auto socket = GameObject::create("EyeSocket", figure);
    socket->transform().setLocalPosition({side * kEyeX, kEyeY, 0});
    socket->transform().setLocalScale({kSocket, kSocket, 1});
    // Dividing by the socket's scale cancels it: 0.18 / 0.25 = 0.72 inside the socket, which is
    // 0.18 again on the figure. Only the pupil's movement is reduced.
    auto eye = sprite("Eye", socket, "driver_eye", {0, 0, 0}, {0.18f / kSocket, 0.18f / kSocket}, order + 1);
    eye->addComponent<EyeMovement>();
  }
  auto closed = GameObject::create("ClosedEyes", figure);
  for (float side : {-1.0f, 1.0f})
    sprite("ClosedEye", closed, "driver_eye_closed", {side * kEyeX, kEyeY, 0}, {0.28f, 0.32f}, order + 2);
  closed->setActive(false);
  // Sits on the figure and not on the lids' object, which starts inactive. The lids are one order
  // above the pupils, so showing them covers the open eyes.
  figure->addComponent<EyeClose>()->closeEye = closed;
  // The lips rest at 0.4 of their picture, the scale their talking returns to.
  auto lips = sprite("Lips", figure, "driver_lips", {0, kLipsY, 0}, {1.25f, 0.8f}, order + 1);
  // At this scale the 1.25 by 0.8 picture measures 0.5 by 0.32 on the figure.
  lips->transform().setLocalScale({0.4f, 0.4f, 0.4f});
  figure->addComponent<LipsAnim>()->Lips = lips;
  return figure;
}

Ref<GameManager> gameManager(Ref<GameObject> canvasObj, std::string homeScene) {
  auto manager = GameObject::create("GameManager")->addComponent<GameManager>();
  manager->homeScene = std::move(homeScene);
  // On a canvas of its own above the scene's, so that it covers the level's controls and its pause
  // button: nothing under it takes a press while it holds the game still.
  auto top = canvas("LoseCanvas", canvasObj->getComponent<Canvas>()->sortingOrder + 1);
  auto menu = createUIObject("LoseMenu", top, {1280, 720});
  menu->addComponent<Image>("", Color{0.1f, 0.15f, 0.3f, 0.55f});
  image("LosePanel", menu, "panel", {0, 0}, {600, 380});
  auto retry = button("Retry", menu, "btn_retry", {-130, 0}, {180, 180}, bind(manager, &GameManager::Retry));
  answerTouch(retry);
  answerTouch(button("Home", menu, "btn_home", {130, 0}, {180, 180}, bind(manager, &GameManager::Home)));
  pulse(retry->gameObjectRef());
  menu->setActive(false);
  manager->loseMenu = menu;
  return manager;
}

// Puts the sound and the wobble at the front of the click list, ahead of handlers already there,
// so they start before a handler that may leave the scene. Call it once per button, or the answer
// is given twice.
void answerTouch(Ref<Button> b) {
  auto obj = b->gameObjectRef();
  b->onClick.insert(b->onClick.begin(), [obj] {
    SoundManager::Instance->TouchSound->play();
    Tween::punchRotation(obj, {0, 0, 12}).time(0.4f);
  });
}

void touchAnswer(Ref<GameObject> obj) {
  SoundManager::Instance->TouchSound->play();
  Tween::punchScale(obj, {0.2f, 0.2f, 0}).time(0.4f);
}

// The touch answer is queued before `down`, which may be empty. No collider is added here; the
// title page's tractor, for one, gets its box from its builder.
Ref<PointerTrigger> pressable(Ref<GameObject> obj, std::function<void()> down) {
  auto trigger = obj->addComponent<PointerTrigger>();
  trigger->down.push_back([obj] { touchAnswer(obj); });
  if (down) trigger->down.push_back(std::move(down));
  return trigger;
}

// The sparkle stands at the scene root at `sparkleAt`, while the sounds are children of the
// manager.
Ref<selectionManager> selectionManagerObject(Vec3 sparkleAt, std::initializer_list<const char*> randomClips) {
  auto obj = GameObject::create("selectionManager");
  auto manager = obj->addComponent<selectionManager>();
  manager->unlockEffect = sparkle("unlockEffect", {}, sparkleAt);
  manager->clickSound = audio("clickSound", obj, "touch");
  for (const char* clip : randomClips)
    manager->RandomSounds.push_back(audio("RandomSounds" + std::to_string(manager->RandomSounds.size()), obj, clip));
  return manager;
}

}  // namespace scenes
