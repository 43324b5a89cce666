#pragma once
// A list gathered from the hierarchy, kept until the hierarchy changes (Engine::structureVersion).
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

namespace pf {

template <class T>
class StructureCache {
 public:
  // The kept list, gathered again by `gather(list)` when the hierarchy has changed since.
  template <class Gather>
  const std::vector<T>& get(Gather gather) {
    if (version_ != Engine::structureVersion()) {
      version_ = Engine::structureVersion();
      items_.clear();
      gather(items_);
    }
    return items_;
  }

 private:
  uint64_t version_ = 0;
  std::vector<T> items_;
};

}  // namespace pf
