#pragma once
// Timed sequences: C++20 coroutines owned by a script. A sequence runs at once up to its first wait
// and then resumes from the engine's frame (see Engine): game-time and real-time waits sit in timer
// queues, so thousands of waiting sequences cost nothing per frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace pf {

class Sequence {
 public:
  struct promise_type {
    uint64_t id = 0;  // set when started
    std::exception_ptr failure;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a sequence waits for.
enum class WaitKind { GameTime, RealTime, NextFrame, EndOfFrame, Condition };

struct Wait {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of game time (held while the time scale is 0).
inline Wait wait(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Seconds of real time (goes on while paused).
inline Wait waitRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline Wait nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline Wait endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Checked once per frame until it returns true (web requests).
inline Wait waitUntil(std::function<bool()> done) { return {WaitKind::Condition, 0, std::move(done)}; }

}  // namespace pf
