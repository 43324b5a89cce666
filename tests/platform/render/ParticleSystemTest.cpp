/*
 * Runs one particle effect through play, stop, hiding and drawing, checking its live particles and
 * playing state. Every test starts from the small effect set up in the fixture and changes
 * settings before or after play(). Frame counts are chosen against the lifetime of 0.5 s, which is
 * 30 frames.
 */
#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"

namespace pf::test {
namespace {

class ParticleSystemTest : public RenderFixture {
 protected:
  void SetUp() override {
    world.build([&] {
      makeCamera();
      effect = GameObject::create("Sparkle")->addComponent<ParticleSystem>();
      effect->rate = 30;
      effect->burst = 5;
      effect->lifetime = 0.5f;
      effect->speed = 0;
      effect->size = 1;
    });
  }
  Ref<ParticleSystem> effect;
};

TEST_F(ParticleSystemTest, PlaysUntilStoppedThenItsParticlesDieOut) {
  EXPECT_FALSE(effect->isPlaying());
  effect->play();
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->particles().size(), 5u);  // the burst, at once
  // Two lifetimes, so the burst has died and only steady emission remains: 30 per second x 0.5 s =
  // 15.
  world.frames(60);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_NEAR(double(effect->particles().size()), 15 + 0.5 * 0, 3);  // rate x lifetime alive
  effect->stop();
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FALSE(effect->particles().empty());
  // One frame more than a lifetime, enough for a particle born just before stop() to expire.
  world.frames(31);
  EXPECT_TRUE(effect->particles().empty());
}

TEST_F(ParticleSystemTest, EmissionOffKeepsItPlayingButEmitsNothing) {
  effect->emissionEnabled = false;
  effect->play();
  world.frames(30);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(effect->particles().empty());
  effect->emissionEnabled = true;
  // At 30 per second, 10 frames are due about 5 particles, without another play().
  world.frames(10);
  EXPECT_FALSE(effect->particles().empty());
}

TEST_F(ParticleSystemTest, AOneShotEffectEndsWhenItsLastParticleIsGone) {
  effect->looping = false;
  effect->duration = 0.25f;
  effect->play();
  // Emission ends at 0.25 s, so the last particles live until about 0.75 s: alive here at 0.5 s,
  // gone at 1 s.
  world.frames(30);  // emission over, particles still alive
  EXPECT_TRUE(effect->isPlaying());
  world.frames(30);
  EXPECT_FALSE(effect->isPlaying());
  effect->play();  // and it can play again
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildEffectsAndHidingClears) {
  Ref<ParticleSystem> child;
  world.build([&] { child = GameObject::create("Confetti", effect->gameObjectRef())->addComponent<ParticleSystem>(); });
  effect->play();
  EXPECT_TRUE(child->isPlaying());
  effect->stop();
  EXPECT_FALSE(child->isPlaying());
  effect->play();
  // Unlike stop(), which lets live particles age out, hiding removes them at once; no frame runs
  // before the checks.
  effect->gameObject().setActive(false);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(effect->particles().empty());
}

TEST_F(ParticleSystemTest, ParticlesTakeTheStartColourAndAreDrawn) {
  effect->setStartColor(kRed);
  effect->endColor = Color::white();
  effect->sprite = "sprites/shape_square.svg";
  effect->play();
  // No frame has run since play(), so the burst has not begun to fade towards the end colour.
  for (const Particle& p : effect->particles()) EXPECT_EQ(p.color, kRed);
  Frame f = capture();
  EXPECT_TRUE(f.at(50, 50).near(kRed));
  EXPECT_TRUE(f.at(5, 5).near(kSky));
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
  effect->speed = 2;
  effect->shape = EmitterShape::Cone;
  // With no angle and no radius, the cone sends each particle straight up from one point.
  effect->shapeAngle = 0;
  effect->shapeRadius = 0;
  effect->gravity = 1;
  effect->lifetime = 5;
  // Leaves only the burst, so all particles share one age and one expected height, about -0.23.
  effect->rate = 0;
  effect->play();
  world.frames(30);  // up at 2 u/s against 9.81 u/s^2 for 0.5 s
  for (const Particle& p : effect->particles()) EXPECT_NEAR(p.position.y, 2 * 0.5 - 0.5 * 9.81 * 0.25, 0.1);
}

}  // namespace
}  // namespace pf::test
