#pragma once
// The tween service: runs every tween on game time in the frame's tween step. Scripts reach it
// through Tween (Tween.h); this is the engine side.
//
// A request joins at once and replaces the tweens of its kind on its object (an identical request
// is dropped instead, so the running one goes on untouched). The tween starts, reading its start
// value, at the next tween step in which its object is active. Tweens of inactive objects and paused
// ones stand still; a destroyed object's tweens end; a finished tween is set exactly to its end.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/System.h"
#include "platform/tween/TweenSpec.h"

namespace pf {

enum class TweenState { None, Running, Paused };

class TweenSystem : public System {
 public:
  void add(const TweenSpec& wanted);
  void stop(const GameObject& obj);
  void pause(const GameObject& obj);
  void resume(const GameObject& obj);
  // Of the tween of `kind` on `obj` (of any number tween, for Value); a tween waiting for its first
  // step counts as running.
  TweenState state(const GameObject& obj, TweenKind kind) const;
  size_t liveCount() const { return live_; }

  void advance(float dt, float unscaledDt) override;
  void objectDestroyed(GameObject& obj) override;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct FadeTarget {
    Ref<Component> visual;
    float startAlpha;
  };
  struct Active {
    TweenSpec wanted;
    Vec3 from{}, to{};  // read when the tween starts
    std::vector<FadeTarget> fades;  // kept between uses of the slot, so refills do not allocate
    double elapsed = 0;
    uint32_t self = 0;
    uint32_t objectIndex = 0;  // handle index of the object, the key of its chain
    uint32_t nextOnObject = kNone;
    bool live = false;
    bool started = false;
    bool paused = false;
  };

  uint32_t& headOf(const GameObject& obj);
  uint32_t headOf(const GameObject& obj) const;
  template <class F>
  void forEachOn(const GameObject& obj, F&& fn);
  uint32_t newSlot();
  void end(Active& t);

  void step(Active& t, float dt);
  void begin(Active& t, GameObject& obj);
  void beginFade(Active& t, GameObject& obj);
  // Returns false when the tween has ended.
  bool progress(Active& t, float dt, float& curveInput);
  void apply(Active& t, GameObject& obj, float curveInput);
  void finish(Active& t, GameObject& obj);
  void setAlpha(const Active& t, float fraction);
  void callOnValue(Active& t, float v);
  void compact();

  std::deque<Active> slots_;  // a deque, so slots keep their address while callbacks add tweens
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;           // slots in request order; ended ones leave at compaction
  std::vector<uint32_t> headByObject_;    // first slot of each object, by handle index
  size_t live_ = 0;
};

}  // namespace pf
