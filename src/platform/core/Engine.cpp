/*
 * Owns the root objects and drives scripts, systems and sequences through a fixed order of steps
 * in frame(). Scene changes and destruction are only noted when asked for and carried out at set
 * points of the frame. refreshLive works out whether a component is live and calls the matching
 * hook when that changes. Sequences are coroutines kept by id; the wait lists refer to them by
 * that id, so an entry whose sequence has ended does nothing when its turn comes.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pf {
namespace {
Engine* g_current = nullptr;
// Clock comparisons allow for the rounding of summed 1/60 s frames.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Engine::Engine() { g_current = this; }

Engine::~Engine() {
  // Sequences go before the objects, because their records hold raw pointers to owner scripts.
  // Only a suspended coroutine may be destroyed, hence the running test.
  for (auto& [id, rec] : sequences_)
    if (rec.handle && !rec.running) rec.handle.destroy();
  sequences_.clear();
  while (!roots_.empty()) destroyNow(*roots_.back());
  roots_.clear();
  // Systems go after the objects, since destroyNow tells them of each object it retires.
  systems_.clear();
  // An engine created later may have taken the place already, and then it stays current.
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw MissingReference("no engine is running");
  return *g_current;
}

Engine* Engine::currentPtr() { return g_current; }

// ---------------------------------------------------------------- objects and lifecycle

namespace {
// Shared by all engines; comparing two readings shows whether roots, live states or the hierarchy
// changed in between.
uint64_t structureVersionNow = 1;
}  // namespace

uint64_t Engine::structureVersion() { return structureVersionNow; }
void Engine::structureChanged() { ++structureVersionNow; }

void Engine::adoptRoot(std::unique_ptr<GameObject> obj) {
  roots_.push_back(std::move(obj));
  structureChanged();
}

// Hands ownership to the caller, or returns null when the object is not a root.
std::unique_ptr<GameObject> Engine::releaseRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& r) { return r.get() == obj; });
  if (it == roots_.end()) return nullptr;
  structureChanged();
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

// During a build the component is only queued, so its hooks run after the building function is
// done. On an inactive object it stays asleep until objectActivated wakes it.
void Engine::componentAttached(Component& c) {
  if (auto* s = dynamic_cast<Script*>(&c)) scripts_.push_back(s);
  if (buildDepth_ > 0) {
    pendingAwake_.emplace_back(&c);
    return;
  }
  if (c.gameObject().activeInHierarchy()) {
    // Set before the hook, so that an activation caused by the hook does not wake the component
    // again.
    c.awoken_ = true;
    guard(c, "awake", [&] { c.awakeHook(); });
    refreshLive(c);
  }
}

void Engine::objectActivated(GameObject& obj) {
  if (buildDepth_ > 0) return;  // the build's flush wakes everything in creation order
  // The size is read anew each time because a hook may attach more components.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (!c.awoken_ && !c.destroyed_) {
      c.awoken_ = true;
      guard(c, "awake", [&] { c.awakeHook(); });
    }
    refreshLive(c);
  }
}

void Engine::objectDeactivated(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    refreshLive(c);
    // Deactivating the object ends its sequences, even those of a disabled script.
    if (auto* s = dynamic_cast<Script*>(&c)) stopSequences(*s, nullptr);
  }
}

void Engine::refreshLive(Component& c) {
  bool want = c.awoken_ && !c.destroyed_ && c.enabledFlag() && c.gameObject().activeInHierarchy();
  if (want == c.live_) return;
  // Changed before the hook runs, so a nested call sees the new state and returns at the test
  // above.
  c.live_ = want;
  structureChanged();
  if (want)
    guard(c, "becameLive", [&] { c.becameLive(); });
  else
    guard(c, "stoppedBeingLive", [&] { c.stoppedBeingLive(); });
}

// Builds may nest; on normal completion only the outermost one wakes the queued components.
void Engine::build(const std::function<void()>& fn) {
  ++buildDepth_;
  try {
    fn();
  } catch (...) {
    --buildDepth_;
    // What was built before the failure is still woken, then the exception travels on.
    flushAwake();
    throw;
  }
  --buildDepth_;
  if (buildDepth_ == 0) flushAwake();
}

void Engine::flushAwake() {
  // Script by script in creation order: awake, then onEnable.
  std::vector<Ref<Component>> batch;
  // Swapped out so that a build started by a hook fills and flushes a list of its own.
  batch.swap(pendingAwake_);
  for (auto& ref : batch) {
    Component* c = ref.get();
    // An earlier hook in this batch may have destroyed, woken or deactivated this component.
    if (!c || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
    c->awoken_ = true;
    guard(*c, "awake", [&] { c->awakeHook(); });
    refreshLive(*c);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::requestScene(std::string_view name) {
  if (!SceneManager::hasScene(name)) {
    Log::error("scene \"" + std::string(name) + "\" is not in the build; staying in \"" + activeScene_ + "\"");
    return;
  }
  // Only noted here and loaded by the next frame(); a later request before then replaces this one.
  pendingScene_ = std::string(name);
}

void Engine::loadPendingScene() {
  if (pendingScene_.empty()) return;
  // Cleared before loading, so a scene requested during the load is kept for the following frame.
  std::string name = std::exchange(pendingScene_, {});
  for (size_t i = roots_.size(); i-- > 0;) {
    // Destroying one root can run hooks that remove others, so the index is checked again.
    if (i < roots_.size() && !roots_[i]->survives_) destroyNow(*roots_[i]);
  }
  for (auto& s : systems_) s->sceneUnloaded();
  activeScene_ = SceneManager::resolveAlias(name);
  const SceneBuilder* builder = SceneManager::builderFor(name);
  guard("load scene \"" + name + "\"", [&] { build(*builder); });
}

// ---------------------------------------------------------------- the frame

void Engine::frame(double realSeconds) {
  ++frameCount_;
  unscaledDt_ = float(realSeconds);
  // A stall of 2 seconds moves game time by only 1/3 second at time scale 1, while the unscaled
  // and real clocks take the full 2.
  dt_ = float(std::min(realSeconds, 1.0 / 3.0)) * timeScale;
  time_ += dt_;
  realtime_ += realSeconds;

  for (auto& s : systems_) s->beginFrame();
  loadPendingScene();
  runStarts();
  runFixedSteps();
  for (auto& s : systems_) s->pointerEvents();
  forEachLiveScript(&Script::update, "update");
  resumeWaiting();
  for (auto& s : systems_) s->advance(dt_, unscaledDt_);
  forEachLiveScript(&Script::lateUpdate, "lateUpdate");
  if (renderEnabled)
    for (auto& s : systems_) s->render();
  resumeEndOfFrame();
  runDestroys();
  compactScripts();
}

void Engine::runStarts() {
  // The size is read each time round, so a script attached by another's start() is started in this
  // same pass. Null slots are destroyed scripts.
  for (size_t i = 0; i < scripts_.size(); ++i) {
    Script* s = scripts_[i];
    if (!s || s->started_ || !s->isLive()) continue;
    s->started_ = true;
    guard(*s, "start", [s] { s->start(); });
  }
}

void Engine::runFixedSteps() {
  // Whole steps are taken and the rest carries over: with a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01.
  accumulator_ += dt_;
  while (accumulator_ + kTimeSlack >= fixedStep) {
    accumulator_ -= fixedStep;
    inFixedStep_ = true;
    for (auto& s : systems_) s->beforeFixedUpdate(fixedStep);
    forEachLiveScript(&Script::fixedUpdate, "fixedUpdate");
    for (auto& s : systems_) s->afterFixedUpdate(fixedStep);
    inFixedStep_ = false;
  }
  // The slack can let a step run slightly early, leaving a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::forEachLiveScript(void (Script::*callback)(), const char* operation) {
  size_t n = scripts_.size();  // scripts added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Script* s = scripts_[i];
    // A script attached after runStarts waits for its start() in the next frame before it gets any
    // of these callbacks.
    if (!s || !s->started_ || !s->isLive()) continue;
    guard(*s, operation, [s, callback] { (s->*callback)(); });
  }
}

// ---------------------------------------------------------------- sequences

void Engine::startSequence(Script& owner, std::string name, Sequence seq) {
  // From here the engine owns the coroutine and must destroy it on every path, including a
  // refusal.
  Sequence::Handle h = seq.release();
  if (!h) return;
  // A destroyed script's sequences have already been stopped; a new one would outlive it.
  const char* refusal = owner.destroyed_                         ? " on a destroyed script"
                        : !owner.gameObject().activeInHierarchy() ? " on an inactive object"
                                                                  : nullptr;
  if (refusal) {
    Log::error(typeName(owner) + " on \"" + owner.name() + "\": cannot start sequence " +
               (name.empty() ? std::string("(unnamed)") : name) + refusal);
    h.destroy();
    return;
  }
  uint64_t id = nextSequenceId_++;
  h.promise().id = id;
  sequences_.emplace(id, SequenceRecord{std::move(name), &owner, h});
  // The first step runs now, up to its first wait, before startSequence returns.
  resumeSequence(id);
}

// A null name stops all of the owner's sequences. The ids are gathered first because finishing one
// erases it from the map.
void Engine::stopSequences(Script& owner, const std::string* name) {
  std::vector<uint64_t> ids;
  for (auto& [id, rec] : sequences_)
    if (rec.owner == &owner && (!name || rec.name == *name)) ids.push_back(id);
  for (uint64_t id : ids) {
    SequenceRecord& rec = sequences_.at(id);
    rec.cancelled = true;
    // A running sequence may be the very caller, so it is only marked; resumeSequence finishes it
    // once the step returns.
    if (!rec.running) finishSequence(id);
  }
}

// Game waits follow time_, which is scaled and capped per frame; real waits follow realtime_,
// which is neither.
void Engine::suspend(Sequence::Handle h, const Wait& w) {
  uint64_t id = h.promise().id;
  switch (w.kind) {
    case WaitKind::GameTime: gameTimers_.push({time_ + w.seconds, id}); break;
    case WaitKind::RealTime: realTimers_.push({realtime_ + w.seconds, id}); break;
    case WaitKind::NextFrame: nextFrame_.emplace_back(id, frameCount_); break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back(id); break;
    case WaitKind::Condition: conditions_.emplace_back(id, w.until); break;
  }
}

void Engine::resumeSequence(uint64_t id) {
  auto it = sequences_.find(id);
  // A list may still hold the id of a sequence that was stopped while it waited.
  if (it == sequences_.end() || it->second.cancelled) return;
  SequenceRecord& rec = it->second;
  rec.running = true;
  rec.handle.resume();
  // The record may have moved if the step started other sequences.
  SequenceRecord& after = sequences_.at(id);
  after.running = false;
  if (auto failure = after.handle.promise().failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      reportFailure(after.owner, after.name.empty() ? "sequence" : after.name, e.what());
    } catch (...) {
      reportFailure(after.owner, after.name.empty() ? "sequence" : after.name, "unknown failure");
    }
    // A failed sequence is ended like a stopped one.
    after.cancelled = true;
  }
  if (after.cancelled || after.handle.done()) finishSequence(id);
}

void Engine::finishSequence(uint64_t id) {
  auto it = sequences_.find(id);
  if (it == sequences_.end()) return;
  Sequence::Handle h = it->second.handle;
  // The record goes first, so destructors of the coroutine's locals no longer find the sequence
  // listed.
  sequences_.erase(it);
  h.destroy();
}

void Engine::resumeDue(TimerQueue& queue, double now) {
  // Take the due ones first: a sequence that waits again must not run twice in one frame.
  std::vector<uint64_t> due;
  while (!queue.empty() && queue.top().at <= now + kTimeSlack) {
    due.push_back(queue.top().id);
    queue.pop();
  }
  for (uint64_t id : due) resumeSequence(id);
}

void Engine::resumeWaiting() {
  std::vector<std::pair<uint64_t, long>> frames;
  frames.swap(nextFrame_);
  for (auto& [id, frame] : frames) {
    // A wait begun in frame 7 before this point is put back and resumes in frame 8.
    if (frame < frameCount_)
      resumeSequence(id);
    else
      nextFrame_.emplace_back(id, frame);
  }
  resumeDue(gameTimers_, time_);
  resumeDue(realTimers_, realtime_);
  std::vector<std::pair<uint64_t, std::function<bool()>>> conds;
  // Waits that begin while these are tested join the emptied list and are first tested in the next
  // frame.
  conds.swap(conditions_);
  for (auto& cond : conds) {
    if (!sequences_.count(cond.first)) continue;
    bool ready = false;
    guard("sequence condition", [&] { ready = cond.second(); });
    if (ready)
      resumeSequence(cond.first);
    else
      conditions_.push_back(std::move(cond));
  }
}

void Engine::resumeEndOfFrame() {
  std::vector<uint64_t> ids;
  ids.swap(endOfFrame_);
  for (uint64_t id : ids) resumeSequence(id);
}

// ---------------------------------------------------------------- destroy

void Engine::scheduleDestroy(GameObject& obj, float delaySeconds) {
  // The delay counts in game time. The Ref lets the object go sooner by other means.
  if (delaySeconds > 0) {
    delayedDestroys_.emplace_back(time_ + delaySeconds, Ref<GameObject>(&obj));
    return;
  }
  // Asking twice queues the object once.
  if (obj.pendingDestroy_) return;
  obj.pendingDestroy_ = true;
  pendingDestroys_.emplace_back(&obj);
}

void Engine::scheduleDestroy(Component& c) { pendingComponentDestroys_.emplace_back(&c); }

void Engine::runDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].first <= time_ + kTimeSlack) {
      // Due objects join pendingDestroys_, which is emptied further down in this same pass.
      if (GameObject* o = delayedDestroys_[i].second.get()) scheduleDestroy(*o, 0);
      delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
    } else {
      ++i;
    }
  }
  std::vector<Ref<Component>> comps;
  comps.swap(pendingComponentDestroys_);
  for (auto& r : comps)
    if (Component* c = r.get()) destroyComponentNow(*c);
  std::vector<Ref<GameObject>> objs;
  // Objects that hooks ask to destroy from here on wait for the next frame.
  objs.swap(pendingDestroys_);
  for (auto& r : objs)
    if (GameObject* o = r.get()) destroyNow(*o);
}

// Runs the farewell hooks for a subtree but frees nothing.
void Engine::retire(GameObject& obj) {
  // Children first, so that a parent's onDestroy still sees a consistent subtree above it.
  for (size_t i = obj.children_.size(); i-- > 0;)
    if (i < obj.children_.size()) retire(*obj.children_[i]);
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyed_) continue;
    // Set before refreshLive, which then finds the component not live, so stoppedBeingLive comes
    // before onDestroy. Components that never woke get no onDestroy.
    c.destroyed_ = true;
    refreshLive(c);
    if (c.awoken_) guard(c, "onDestroy", [&] { c.destroyHook(); });
  }
  for (auto& s : systems_) s->objectDestroyed(obj);
}

// The hooks run while the subtree is still whole; then its scripts leave scripts_, and the object
// is detached from its parent or the roots. It is freed when `owned` goes out of scope.
void Engine::destroyNow(GameObject& obj) {
  obj.pendingDestroy_ = true;
  retire(obj);
  obj.visit([this](const GameObject& o) {
    for (auto& c : o.components_)
      if (auto* s = dynamic_cast<Script*>(c.get())) {
        auto it = std::find(scripts_.begin(), scripts_.end(), s);
        // A hole rather than an erase keeps positions steady for passes that walk scripts_ by
        // index.
        if (it != scripts_.end()) *it = nullptr;
        scriptsHaveHoles_ = true;
      }
    return true;
  });
  std::unique_ptr<GameObject> owned;
  if (GameObject* p = obj.parent_) {
    auto& siblings = p->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &obj; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else {
    owned = releaseRoot(&obj);
  }
  structureChanged();
}

void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  refreshLive(c);
  if (c.awoken_) guard(c, "onDestroy", [&] { c.destroyHook(); });
  if (auto* s = dynamic_cast<Script*>(&c)) {
    std::replace(scripts_.begin(), scripts_.end(), s, static_cast<Script*>(nullptr));
    scriptsHaveHoles_ = true;
  }
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Comes last because c must not be used once its owner lets go of it.
  if (it != list.end()) list.erase(it);
}

// Called at the end of the frame, when none of frame()'s passes over scripts_ is under way.
void Engine::compactScripts() {
  if (!scriptsHaveHoles_) return;
  scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), nullptr), scripts_.end());
  scriptsHaveHoles_ = false;
}

}  // namespace pf
