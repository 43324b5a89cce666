/*
 * Maps handles to live objects through one process-wide slot table. The constructor claims a slot
 * and the destructor bumps its generation, so resolve turns down an old handle even after another
 * object has taken the same slot.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace pf {
namespace {

// Slot table: generation 0 never names a live object, so a default Ref is empty.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 unused
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

HandleTable& table() {
  static HandleTable t;
  return t;
}

}  // namespace

Object::Object() {
  HandleTable& t = table();
  if (t.freeList.empty()) {
    t.slots.push_back({});
    index_ = uint32_t(t.slots.size() - 1);
  } else {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  }
  t.slots[index_].object = this;
  generation_ = t.slots[index_].generation;
  ++t.live;
}

// Delegates to the default constructor, so the copy claims its own slot and counts as live.
Object::Object(const Object&) : Object() {}

// Runs after the derived destructors, so a handle still resolves while they execute.
Object::~Object() {
  HandleTable& t = table();
  Slot& s = t.slots[index_];
  s.object = nullptr;
  // A wrapped counter skips 0, the generation of an unset Ref: 4294967295 is followed by 1.
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(index_);
  --t.live;
}

Object* Object::resolve(uint32_t index, uint32_t generation) {
  HandleTable& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

size_t Object::liveCount() { return table().live; }

std::string typeName(const Object& o) {
  const char* mangled = typeid(o).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace pf
