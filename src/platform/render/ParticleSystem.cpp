/*
 * Simulates particles in world space and emits new ones while a cycle runs. Starting sets two
 * flags: emitting ends with the last cycle, while playing lasts until the remaining particles have
 * died. Each advance moves the old particles, drops the expired ones and then emits, so new
 * particles first move on the next call. Becoming live registers the system with the render
 * system, which then calls advance.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace pf {
namespace {

constexpr float kGravity = 9.81f;

Vec3 direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad), 0}; }

}  // namespace

void ParticleSystem::play() {
  for (auto& ps : gameObject().getComponentsInChildren<ParticleSystem>()) ps->playSelf();
}

void ParticleSystem::stop() {
  for (auto& ps : gameObject().getComponentsInChildren<ParticleSystem>(true)) ps->stopSelf();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::playSelf() {
  // Playing again during a run does not restart the cycle or repeat the burst.
  if (!isLive() || playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  if (emissionEnabled) emit(burst);
}

void ParticleSystem::stopSelf() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::advance(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts within this step.
    p.velocity.y -= gravity * kGravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    if (emissionEnabled) {
      // The fraction is carried over: at rate 10 and steps of 0.016 s each call adds 0.16, so the
      // seventh reaches 1.12, emits one particle and keeps 0.12.
      emitDebt_ += rate * dt;
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      emit(n);
    }
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      // A duration of zero cannot be wrapped by fmod, so such an emitter ends after its first step
      // even when looping.
      if (looping && duration > 0) {
        cycleTime_ = std::fmod(cycleTime_, duration);
        if (emissionEnabled) emit(burst);
      } else {
        emitting_ = false;
      }
    }
  }
  // A finished cycle stays playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat turn = t.rotation();
  float up = 90;
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Vec3 offset{}, dir{};
    switch (shape) {
      case EmitterShape::Point:
        dir = direction(random(0, 360));
        break;
      case EmitterShape::Circle: {
        float a = random(0, 360);
        dir = direction(a);
        // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        offset = dir * (shapeRadius * std::sqrt(random(0, 1)));
        break;
      }
      case EmitterShape::Cone:
        offset = Vec3{random(-shapeRadius, shapeRadius), 0, 0};
        dir = direction(up + random(-shapeAngle, shapeAngle));
        break;
      case EmitterShape::Box:
        offset = {random(-0.5f, 0.5f) * boxSize.x, random(-0.5f, 0.5f) * boxSize.y, 0};
        dir = direction(random(0, 360));
        break;
    }
    Particle p;
    // Position and velocity are turned into world space once, here; moving the object later does
    // not drag its particles along.
    p.position = origin + turn.rotate(offset);
    p.velocity = turn.rotate(dir) * random(speed - speedSpread, speed + speedSpread);
    // The spread may exceed the mean, so lifetime is kept above zero and size from going negative.
    p.lifetime = std::max(0.01f, random(lifetime - lifetimeSpread, lifetime + lifetimeSpread));
    p.size = std::max(0.0f, random(size - sizeSpread, size + sizeSpread));
    p.spin = random(0, 1) < 0.5f ? -spin : spin;
    p.rotation = random(0, 360);
    p.color = startColor;
    particles_.push_back(p);
  }
}

float ParticleSystem::random(float lo, float hi) {
  // xorshift32: effects have their own numbers, so they do not shift the game's random sequence.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The upper 24 bits fit a float exactly, which keeps the fraction from 0 to just below 1.
  return lo + (hi - lo) * float(seed_ >> 8) / float(1u << 24);
}

void ParticleSystem::awakeHook() {
  seed_ = 0x9e3779b9u ^ (handleIndex() * 2654435761u);
  // Zero would stay zero through every shift and xor, giving the same number for ever.
  if (!seed_) seed_ = 1;
}

void ParticleSystem::becameLive() {
  if (RenderSystem* rs = RenderSystem::current()) rs->add(*this);
  if (playOnAwake) playSelf();
}

void ParticleSystem::stoppedBeingLive() {
  if (RenderSystem* rs = RenderSystem::current()) rs->remove(*this);
  stopSelf();
  // Dropped at once, so that the effect starts empty when it becomes live again.
  particles_.clear();
}

}  // namespace pf
