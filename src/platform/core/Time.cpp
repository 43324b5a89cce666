/*
 * Forwards to the current Engine and keeps no state here, so the values are those of whichever
 * engine is current.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace pf {

float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
double Time::time() { return Engine::current().gameTime(); }
double Time::realtime() { return Engine::current().realTime(); }
float Time::timeScale() { return Engine::current().timeScale; }
// Negative scales become 0, which paused() reports as paused: -0.5 is stored as 0.
void Time::setTimeScale(float scale) { Engine::current().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return Engine::current().frameCount(); }
bool Time::inFixedStep() { return Engine::current().inFixedStep(); }

}  // namespace pf
