#pragma once
// A small particle emitter drawn as tinted sprites (soft circles, stars). Particles live in world
// space. play() and stop() act on the effects of the children too, as scenes build effects from parts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pf {

enum class EmitterShape {
  Point,
  Circle,  // from a disc of `shapeRadius`, outward
  Cone,    // from a disc of `shapeRadius`, within `shapeAngle` degrees of the object's up
  Box,     // from a box of `boxSize`, in random directions
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  float spin = 0;
  Color color;
};

class ParticleSystem : public Behaviour {
 public:
  // Emitter settings.
  bool playOnAwake = false;
  bool looping = true;
  float duration = 1;     // seconds of one emission cycle
  float rate = 10;        // particles per second while emitting
  int burst = 0;          // particles at the start of each cycle
  float lifetime = 1;     // seconds, +-`lifetimeSpread`
  float lifetimeSpread = 0;
  float speed = 2;        // world units per second, +-`speedSpread`
  float speedSpread = 0;
  float size = 0.3f;      // world units, +-`sizeSpread`
  float sizeSpread = 0;
  float endSize = 1;      // size factor reached at the end of a particle's life
  float gravity = 0;      // times 9.81 units/s^2 downward
  float spin = 0;         // degrees per second, random sign
  Color startColor = Color::white();
  Color endColor = Color::white();  // multiplied in over the particle's life (alpha fades with it)
  EmitterShape shape = EmitterShape::Cone;
  float shapeRadius = 0.1f;
  float shapeAngle = 25;
  Vec2 boxSize{1, 1};
  std::string sprite = "sprites/fx_soft_circle.svg";
  int sortingOrder = 0;
  int maxParticles = 400;

  void play();
  void stop();   // stops emitting; live particles fade out
  void clear();  // removes the live particles
  bool isPlaying() const { return playing_; }
  bool emissionEnabled = true;
  void setStartColor(Color c) { startColor = c; }

  // Moves the effect on by `dt` seconds of game time.
  void advance(float dt);
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void awakeHook() override;
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  void playSelf();
  void stopSelf();
  void emit(int count);
  float random(float lo, float hi);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t seed_ = 0x2545f491u;
};

}  // namespace pf
