#pragma once
// Object paths of automation scripts: "Name", "A/B/C", "/Root/#2". A bare first step is the first
// object of that name anywhere (inactive and surviving objects included); each later step is the
// first descendant of that name below the previous one, or child N for "#N". A leading "/" makes
// the first step a scene root.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace pf {

struct ObjectPath {
  struct Step {
    std::string name;  // empty for an index step
    long index = -1;   // child index for "#N"
  };
  bool rooted = false;
  std::vector<Step> steps;
  std::string text;  // as written, for messages
};

// Throws std::invalid_argument with the reason when `text` is not a path.
ObjectPath parseObjectPath(std::string_view text);

struct PathLookup {
  Ref<GameObject> object;
  std::string problem;  // why nothing was found
};

// Resolves `path` over the engine's current roots, in hierarchy order.
PathLookup findObject(const ObjectPath& path);

}  // namespace pf
