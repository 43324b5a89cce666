#pragma once
// Pieces every scene builder uses: camera, sprites, UI widgets, the shared sounds, the settings
// loader with its music, the pause menu, effects.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/input/PointerTrigger.h"
#include "platform/kit/GameManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SoundManager;
class selectionManager;
class SettingsLoader;
class Pause;

namespace scenes {

using pf::Ref;
using pf::GameObject;
using pf::Vec2;
using pf::Vec3;

// "sprites/game/<name>.svg"
std::string art(std::string_view name);

Ref<GameObject> mainCamera(pf::Color background = pf::Color::hex(0x8fd3f4));
Ref<GameObject> sprite(std::string name, Ref<GameObject> parent, std::string_view artName, Vec3 position, Vec2 size,
                       int order = 0);
// A picture filling the camera's view, drawn below everything.
Ref<GameObject> background(std::string_view artName, Ref<GameObject> parent = {});

Ref<GameObject> canvas(std::string name, int order = 0);
Ref<GameObject> image(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 position, Vec2 size);
Ref<pf::Button> button(std::string name, Ref<GameObject> parent, std::string_view artName, Vec2 position, Vec2 size,
                       std::function<void()> onClick);
// A horizontal slider from 0 to 1 with a track, a fill and a round handle.
Ref<pf::Slider> slider(std::string name, Ref<GameObject> parent, Vec2 position, Vec2 size,
                       std::function<void(float)> onChange);
// A slider that only shows progress: nobody moves it, and it keeps its colours all the same.
Ref<pf::Slider> meter(std::string name, Ref<GameObject> parent, Vec2 position, Vec2 size);
Ref<pf::Text> text(std::string name, Ref<GameObject> parent, std::string content, Vec2 position, Vec2 size,
                   float fontSize, pf::Color color = pf::Color::hex(0x3b2a1a));

Ref<pf::AudioSource> audio(std::string name, Ref<GameObject> parent, std::string_view clip, float volume = 1,
                           bool loop = false);
// The shared sound slots, each a child audio source with its synthesised clip.
Ref<SoundManager> soundManager();
// The background music every settings loader keeps alive.
pf::Template musicTemplate();
// The loader's coin audio is the sound manager's coin sound. `distanceSlider` may be a scene's
// distance indicator; scenes without one get an empty stand-in object.
Ref<SettingsLoader> settingsLoader(Ref<SoundManager> sounds, Ref<GameObject> distanceSlider = {});
// The pause button on `canvas` and its panel (resume, retry, exit) above it. The scene holds a
// sound manager.
Ref<Pause> pauseMenu(Ref<GameObject> canvas);

// A burst of confetti and stars, played by scripts.
Ref<pf::ParticleSystem> confetti(std::string name, Ref<GameObject> parent, Vec3 position);
Ref<pf::ParticleSystem> sparkle(std::string name, Ref<GameObject> parent, Vec3 position);
// Makes something touchable look touchable.
void pulse(Ref<GameObject> obj, float intensity = 1.08f, float delay = 0.4f);

// Driver figure `driver` (0 to 5) with eyes that follow the pointer, blinking and talking lips;
// `height` world units tall, its parts drawn from `order` up.
Ref<GameObject> driverFigure(std::string name, Ref<GameObject> parent, int driver, Vec3 position, float height,
                             int order = 0);

// The driving kit's game manager with its lose menu on `canvas`: a dimmed panel with retry and
// a home button to `homeScene`, hidden until the manager shows it.
Ref<pf::GameManager> gameManager(Ref<GameObject> canvas, std::string homeScene);

// Every press of `b` answers with the touch sound and a wiggle. The scene holds a sound manager.
void answerTouch(Ref<pf::Button> b);
// A press on `obj` answered with the touch sound and a bounce.
void touchAnswer(Ref<GameObject> obj);
// Makes a world object with a collider answer a press with the touch sound and a bounce, then run
// `down` (if any).
Ref<pf::PointerTrigger> pressable(Ref<GameObject> obj, std::function<void()> down = {});

// The selection scenes' manager with its sparkle at `sparkleAt`, its click sound and the sounds it
// plays at random.
Ref<selectionManager> selectionManagerObject(Vec3 sparkleAt, std::initializer_list<const char*> randomClips);

}  // namespace scenes
