#pragma once
// Every engine object (scene objects and components) has a generational handle. `Ref<T>` holds the
// handle, never a raw pointer: it reads empty once its target is destroyed, and using an empty one
// throws MissingReference.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"

namespace pf {

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a handle of its own
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

  // Resolves a handle, or nullptr when the object is gone.
  static Object* resolve(uint32_t index, uint32_t generation);
  static size_t liveCount();

 private:
  uint32_t index_;
  uint32_t generation_;
};

// Readable type name of an object for log lines ("Drag", "Rigidbody2D").
std::string typeName(const Object& o);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) {
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::resolve(index_, generation_));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }

  // Checked downcast: empty when the target is not a U.
  template <class U>
  Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T& deref() const {
    T* t = get();
    if (!t) throw MissingReference(generation_ == 0 ? "reference not set" : "referenced object was destroyed");
    return *t;
  }
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pf
