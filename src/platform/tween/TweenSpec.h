#pragma once
// What a tween request asks for, as the tween service stores and compares it.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace pf {

enum class LoopType : uint8_t { None, Loop, PingPong };

// A new tween replaces the running ones of its kind on the same object.
enum class TweenKind : uint8_t {
  Move, Scale, Rotate,
  PunchPosition, PunchScale, PunchRotation,
  ShakePosition, ShakeScale, ShakeRotation,
  Value, Fade,
};

// A member function `void (C::*)(float)` of a live engine object (usually a script), held by handle
// so that a destroyed target is simply not called. Stored without allocation, and comparable, so that
// a repeated request for the same number can be recognised.
class ValueCallback {
 public:
  ValueCallback() = default;
  template <class C>
  ValueCallback(C* target, void (C::*fn)(float)) : target_(static_cast<const Object*>(target)) {
    static_assert(std::is_base_of_v<Object, C>, "the callback target must be an engine object");
    using Fn = void (C::*)(float);
    static_assert(sizeof(Fn) <= sizeof(fn_));
    std::memcpy(fn_, &fn, sizeof(Fn));
    thunk_ = [](Object& o, const unsigned char* stored, float v) {
      Fn f;
      std::memcpy(&f, stored, sizeof(Fn));
      (static_cast<C&>(o).*f)(v);
    };
  }

  // The target, or nullptr once it is destroyed.
  Object* target() const { return target_.get(); }
  void call(Object& target, float v) const { thunk_(target, fn_, v); }
  bool operator==(const ValueCallback& o) const {
    return thunk_ == o.thunk_ && target_ == o.target_ && std::memcmp(fn_, o.fn_, sizeof(fn_)) == 0;
  }

 private:
  using Thunk = void (*)(Object&, const unsigned char*, float);
  Ref<Object> target_;
  Thunk thunk_ = nullptr;
  alignas(void*) unsigned char fn_[2 * sizeof(void*)] = {};
};

struct TweenSpec {
  Ref<GameObject> object;
  TweenKind kind = TweenKind::Move;
  // Position, scale or Euler degrees to reach; the amount of a punch or shake; x is the alpha of a
  // fade and the end of a number.
  Vec3 target{};
  float startNumber = 0;  // numbers only: their start is given, not read
  ValueCallback onValue;  // numbers only
  float duration = 1;
  Ease ease = Ease::OutExpo;
  LoopType loop = LoopType::None;
  bool local = false;

  // Same kind on the same object: a number tween is its own kind per callback, so that one object
  // can drive several numbers.
  bool sameKind(const TweenSpec& o) const;
  bool sameRequest(const TweenSpec& o) const;
};

}  // namespace pf
