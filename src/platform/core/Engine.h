#pragma once
// The engine: owns the scene's objects, runs the frame, the script lifecycle, timed sequences,
// scene loads and destroys, and the systems (physics, input, tweens, rendering, audio).
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Script.h"
#include "platform/core/Sequence.h"
#include "platform/core/System.h"

namespace pf {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine scripts run on; throws MissingReference when there is none.
  static Engine& current();
  static Engine* currentPtr();

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemIndex_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // One frame that took `realSeconds` of real time (1/60 on the fixed clock).
  void frame(double realSeconds);
  // Creates objects with script wake-up deferred until `fn` returns (scene builders, templates).
  void build(const std::function<void()>& fn);
  // Loads `name` at the start of the next frame (or logs and keeps the scene when unknown).
  void requestScene(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }
  bool renderEnabled = true;

  // Time, as Time:: reads it.
  float deltaTime() const { return inFixedStep_ ? fixedStep : dt_; }
  float unscaledDeltaTime() const { return unscaledDt_; }
  double gameTime() const { return time_; }
  double realTime() const { return realtime_; }
  float timeScale = 1.0f;
  long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  static constexpr float fixedStep = 0.02f;

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  size_t sequenceCount() const { return sequences_.size(); }

  // Grows whenever a component starts or stops being live or an object moves in the hierarchy (in
  // any engine), so that what is gathered from the hierarchy can be kept until it changes.
  static uint64_t structureVersion();

  // --- used by GameObject, Script and Sequence ---
  static void structureChanged();
  void adoptRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> releaseRoot(GameObject* obj);
  void componentAttached(Component& c);
  void objectActivated(GameObject& obj);
  void objectDeactivated(GameObject& obj);
  void refreshLive(Component& c);
  void scheduleDestroy(GameObject& obj, float delaySeconds);
  void scheduleDestroy(Component& c);
  void startSequence(Script& owner, std::string name, Sequence seq);
  void stopSequences(Script& owner, const std::string* name);
  void suspend(Sequence::Handle h, const Wait& w);

 private:
  struct SequenceRecord {
    std::string name;
    Script* owner = nullptr;
    Sequence::Handle handle;
    bool running = false;
    bool cancelled = false;
  };
  struct Timer {
    double at;
    uint64_t id;
    bool operator>(const Timer& o) const { return at > o.at; }
  };
  using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

  void loadPendingScene();
  void runStarts();
  void runFixedSteps();
  void forEachLiveScript(void (Script::*callback)(), const char* operation);
  void resumeWaiting();
  void resumeDue(TimerQueue& queue, double now);
  void resumeSequence(uint64_t id);
  void finishSequence(uint64_t id);
  void resumeEndOfFrame();
  void runDestroys();
  void destroyNow(GameObject& obj);
  void destroyComponentNow(Component& c);
  void retire(GameObject& obj);
  void flushAwake();
  void compactScripts();

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Script*> scripts_;  // creation order; null where destroyed
  bool scriptsHaveHoles_ = false;
  std::vector<Ref<Component>> pendingAwake_;
  int buildDepth_ = 0;

  std::string activeScene_;
  std::string pendingScene_;

  float dt_ = 0, unscaledDt_ = 0;
  double time_ = 0, realtime_ = 0, accumulator_ = 0;
  long frameCount_ = 0;
  bool inFixedStep_ = false;

  std::unordered_map<uint64_t, SequenceRecord> sequences_;
  uint64_t nextSequenceId_ = 1;
  TimerQueue gameTimers_, realTimers_;
  std::vector<std::pair<uint64_t, long>> nextFrame_;
  std::vector<uint64_t> endOfFrame_;
  std::vector<std::pair<uint64_t, std::function<bool()>>> conditions_;

  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
};

}  // namespace pf
