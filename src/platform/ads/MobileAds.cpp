/*
 * Holds the ad layer's shared state and carries work between one worker thread and the main
 * thread. A job given to onWorker is entered in `inFlight` under its due time, runs on the worker
 * and posts its result to the queue. Once a frame runDue waits for the jobs already due, then
 * takes the ready entries off the queue and runs them; executeInUpdate feeds the same queue
 * without the worker. The queue and `inFlight` are shared between the threads under `queueMutex`,
 * while the rest of the state is used without a lock and belongs to the main thread.
 */
#include "platform/ads/MobileAds.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ads/AdsRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace pf::ads {
namespace {

// One thread for the layer's loads, joined when the program ends.
class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock so that the worker cannot miss it between testing its condition and
      // going to sleep.
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  void run(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      // The thread starts with the first job, so a program that loads nothing never has one.
      if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
  }

 private:
  void loop() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Tests the jobs, not `stopping_`: jobs still queued at shutdown are run before the thread
      // ends.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // Unlocked before the job runs, so that run() can queue more without waiting for it.
      lock.unlock();
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool stopping_ = false;
};

struct Posted {
  std::function<void()> fn;
  double due;
  long afterFrame;  // runs in a later frame than this one
};

// Drains the executor's queue in every frame update, from a surviving object of its own.
class ExecutorUpdate : public Script {
 public:
  void update() override { MobileAdsEventExecutor::runDue(); }
};

struct State {
  std::mutex queueMutex;
  std::condition_variable workDone;
  std::vector<Posted> queue;
  std::multiset<double> inFlight;  // due times of worker jobs that have not posted yet
  Ref<GameObject> updater;
  RequestConfiguration config;
  Settings settings;
  bool initialized = false;
  std::map<std::string, int> requests;
  size_t pictureTurn = 0;
  std::vector<detail::UnitState> units;
  std::deque<std::string> events;
  std::vector<std::pair<int, AppStateEventNotifier::Listener>> listeners;
  int nextListener = 1;
};

State& state() {
  static State s;
  return s;
}

// onWorker touches state() before it first calls this, so the State is built earlier and destroyed
// later than the Worker, whose destructor joins the thread that still uses it.
Worker& worker() {
  static Worker w;
  return w;
}

long currentFrame() { return Engine::currentPtr() ? Time::frameCount() : 0; }

void ensureUpdater() {
  State& s = state();
  // Without an engine nothing is created; a later call from executeInUpdate or onWorker makes the
  // object once there is one.
  if (s.updater || !Engine::currentPtr()) return;
  s.updater = GameObject::create("MobileAdsEventExecutor");
  s.updater->addComponent<ExecutorUpdate>();
  dontDestroyOnLoad(s.updater);
}

constexpr size_t kRecentEvents = 12;

}  // namespace

void MobileAds::setiOSAppPauseOnBackground(bool) {}  // the desktop keeps running in the background

void MobileAds::setRequestConfiguration(RequestConfiguration config) {
  config.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
  state().config = std::move(config);
}

const RequestConfiguration& MobileAds::requestConfiguration() { return state().config; }

void MobileAds::initialize(std::function<void()> onComplete) {
  // Taken here because dueIn is for the main thread only. The same value goes to onWorker and
  // postAt, so the frame that waits for the job is also one in which its result is due.
  const detail::Due when = detail::dueIn(settings().loadDelay);
  detail::onWorker([onComplete = std::move(onComplete), when] {
    detail::postAt(
        [onComplete] {
          state().initialized = true;
          detail::record("initialised");
          if (onComplete) onComplete();
        },
        when);
  }, when);
}

bool MobileAds::initialized() { return state().initialized; }

Settings& MobileAds::settings() { return state().settings; }

Consent MobileAds::consent() {
  switch (PlayerPrefs::getInt(kConsentKey)) {
    case 1: return Consent::Granted;
    case 2: return Consent::Denied;
    // Any stored value other than 1 and 2 counts as not asked yet.
    default: return Consent::Unknown;
  }
}

void MobileAds::setConsent(bool granted) {
  // Stored before the banners are refreshed, since they go by the consent.
  PlayerPrefs::setInt(kConsentKey, granted ? 1 : 2);
  detail::record(granted ? "house panels allowed" : "house panels refused");
  detail::refreshBanners();
}

std::chrono::system_clock::time_point MobileAds::now() { return settings().clock(); }

bool MobileAds::fullScreenAdShowing() { return detail::housePanelOpen(); }

// The parent's consent stays, as it lives in the preferences. `nextListener` also keeps counting,
// so an id from before the reset cannot remove a listener added after it.
void MobileAds::reset() {
  State& s = state();
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
    s.inFlight.clear();
  }
  if (s.updater) destroy(s.updater);
  s.updater = {};
  s.config = {};
  s.settings = {};
  s.initialized = false;
  s.requests.clear();
  s.pictureTurn = 0;
  s.units.clear();
  s.events.clear();
  s.listeners.clear();
  detail::resetRuntime();
}

void MobileAdsEventExecutor::executeInUpdate(std::function<void()> fn) { executeInUpdate(std::move(fn), 0); }

void MobileAdsEventExecutor::executeInUpdate(std::function<void()> fn, double seconds) {
  ensureUpdater();
  detail::postAt(std::move(fn), detail::dueIn(seconds));
}

void MobileAdsEventExecutor::runDue() {
  State& s = state();
  const detail::Due now = detail::dueIn(0);
  std::vector<Posted> due;
  {
    std::unique_lock lock(s.queueMutex);
    // A job due by now is still on the worker: its result belongs to this frame, so wait for it.
    const bool waited = s.workDone.wait_for(lock, std::chrono::seconds(2), [&] {
      // `inFlight` is sorted, so its first entry is the earliest. With jobs due at 4.5 and 6.0 and
      // the time at 5.0, this waits for the first job only.
      return s.inFlight.empty() || *s.inFlight.begin() > now.due;
    });
    if (!waited) Log::warning("advertising worker is late; its results come in a later frame");
    // Work posted during frame 10 runs in frame 11 at the earliest, even with no delay, so a
    // callback that posts itself again cannot keep one frame busy for ever.
    auto ready = [&](const Posted& p) { return p.due <= now.due && p.afterFrame < now.frame; };
    std::copy_if(s.queue.begin(), s.queue.end(), std::back_inserter(due), ready);
    std::erase_if(s.queue, ready);
  }
  // Runs with the mutex released: callbacks may post more work, and postAt locks the same mutex. A
  // standard exception from one callback is logged and the others still run.
  for (Posted& p : due) {
    try {
      p.fn();
    } catch (const std::exception& e) {
      Log::error(std::string("ad callback failed: ") + e.what());
    }
  }
}

// Counts posted entries only; a job still on the worker is not included until it posts.
size_t MobileAdsEventExecutor::pending() {
  std::lock_guard lock(state().queueMutex);
  return state().queue.size();
}

int AppStateEventNotifier::subscribe(Listener fn) {
  State& s = state();
  s.listeners.emplace_back(s.nextListener, std::move(fn));
  return s.nextListener++;
}

void AppStateEventNotifier::unsubscribe(int id) {
  std::erase_if(state().listeners, [&](auto& l) { return l.first == id; });
}

void AppStateEventNotifier::notify(AppState appState) {
  detail::record("app state " + toString(appState));
  // Each listener is copied into the queue, not called here, so it may subscribe or unsubscribe
  // without disturbing this loop. One removed before the next update still gets this notification.
  for (auto& [id, fn] : state().listeners)
    MobileAdsEventExecutor::executeInUpdate([fn = fn, appState] { fn(appState); });
}

std::string toString(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

namespace detail {

void onWorker(std::function<void()> work, Due when) {
  // Done here and not in postAt, which also runs on the worker thread, where no game object should
  // be made.
  ensureUpdater();
  {
    std::lock_guard lock(state().queueMutex);
    state().inFlight.insert(when.due);
  }
  worker().run([work = std::move(work), due = when.due] {
    // The job must post its result before its entry leaves `inFlight`; otherwise runDue could stop
    // waiting and miss the result in that frame.
    work();
    State& s = state();
    {
      std::lock_guard lock(s.queueMutex);
      // Erases one entry by iterator, as other jobs may share the due time and erasing by value
      // would remove them all. The entry may be gone already if reset() ran meanwhile.
      if (auto it = s.inFlight.find(due); it != s.inFlight.end()) s.inFlight.erase(it);
    }
    s.workDone.notify_all();
  });
}

Due dueIn(double seconds) {
  const double now = Engine::currentPtr() ? Time::realtime() : 0;
  return {now + seconds, currentFrame()};
}

void postAt(std::function<void()> fn, Due when) {
  std::lock_guard lock(state().queueMutex);
  state().queue.push_back({std::move(fn), when.due, when.frame});
}

bool nextFilled(const std::string& kind) {
  const Settings& set = state().settings;
  // Counted per kind from 1, under every fill setting. With everyNth 3, requests 3, 6 and 9 are
  // filled; an everyNth of 0 or less fills none and avoids dividing by zero.
  const int n = ++state().requests[kind];
  switch (set.fill) {
    case Fill::Always: return true;
    case Fill::Never: return false;
    case Fill::EveryNth: return set.everyNth > 0 && n % set.everyNth == 0;
  }
  return false;
}

std::string nextPicture() {
  const auto& pictures = state().settings.pictures;
  // One turn counter serves all callers: three pictures give 0, 1, 2, 0. An empty list gives an
  // empty name and leaves the turn alone.
  return pictures.empty() ? std::string() : pictures[state().pictureTurn++ % pictures.size()];
}

void noteUnit(const std::string& kind, const std::string& unitId, const std::string& unitState) {
  auto& units = state().units;
  // One entry per pair of kind and unit id; a later state replaces the earlier one in place, so
  // the list keeps the order of first use.
  auto it = std::find_if(units.begin(), units.end(), [&](auto& u) { return u.kind == kind && u.unitId == unitId; });
  if (it == units.end()) units.push_back({kind, unitId, unitState});
  else it->state = unitState;
}

void record(std::string event) {
  auto& events = state().events;
  events.push_back(std::move(event));
  while (events.size() > kRecentEvents) events.pop_front();
}

std::vector<UnitState> units() { return state().units; }
std::vector<std::string> recentEvents() { return {state().events.begin(), state().events.end()}; }

}  // namespace detail

}  // namespace pf::ads
