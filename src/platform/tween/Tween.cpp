/*
 * Links the requests that scripts build to the current engine's TweenSystem: `describe` checks the
 * object and the service at the call, and the request's destructor hands over the finished spec.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"

namespace pf {

TweenRequest::~TweenRequest() {
  // Compared with the count at construction, not with zero, so a request made while another
  // exception unwinds still counts.
  if (std::uncaught_exceptions() > exceptionsAtStart_) return;  // the statement failed part-way
  Engine* engine = Engine::currentPtr();
  // Without an engine or service the request is dropped, as a destructor must not throw.
  if (auto* service = engine ? engine->system<TweenSystem>() : nullptr) service->add(spec_);
}

TweenSpec Tween::describe(Ref<GameObject> obj, TweenKind kind, Vec3 target) {
  if (!obj) throw MissingReference("tween object not set or destroyed");
  service();  // fail at the call, not when the request is handed over
  TweenSpec s;
  s.object = obj;
  s.kind = kind;
  s.target = target;
  return s;
}

TweenSystem& Tween::service() {
  auto* service = Engine::current().system<TweenSystem>();
  if (!service) throw MissingReference("the tween service is not installed");
  return *service;
}

void Tween::stop(Ref<GameObject> obj) { service().stop(*obj); }
void Tween::pause(Ref<GameObject> obj) { service().pause(*obj); }
void Tween::resume(Ref<GameObject> obj) { service().resume(*obj); }
TweenState Tween::state(Ref<GameObject> obj, TweenKind kind) { return service().state(*obj, kind); }

}  // namespace pf
