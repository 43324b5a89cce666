/*
 * Parses object paths such as /Canvas/#2/Button and finds the object they name in the current
 * engine. parseObjectPath cuts the text at slashes into steps, each a name or a child index,
 * without looking at the scene; findObject walks those steps from the roots. After the first step,
 * a name matches at any depth below the object reached so far, while #n counts direct children.
 * Bad syntax throws std::invalid_argument, but a failed lookup returns a message instead.
 */
#include "platform/app/AutomationPath.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace pf {
namespace {

// An index of -1 marks a step by name. "#" alone and "#2a" are names.
ObjectPath::Step parseStep(std::string_view part) {
  if (part.empty()) throw std::invalid_argument("empty step in path");
  if (part.size() > 1 && part[0] == '#') {
    long n = -1;
    auto [end, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), n);
    if (ec == std::errc() && end == part.data() + part.size() && n >= 0) return {"", n};
    // All digits, yet from_chars failed: the number overflows a long and must not pass as a name.
    if (part.find_first_not_of("0123456789", 1) == std::string_view::npos)
      throw std::invalid_argument("child index " + std::string(part) + " is too large");
  }
  return {std::string(part), -1};
}

// Depth-first, in hierarchy order, below `parent` (not `parent` itself).
GameObject* firstDescendantNamed(const GameObject& parent, const std::string& name) {
  for (size_t i = 0; i < parent.childCount(); ++i) {
    GameObject* c = parent.childPtr(i);
    // The first match wins among duplicates, and a child's whole subtree is searched before its
    // next sibling.
    if (c->name == name) return c;
    if (GameObject* d = firstDescendantNamed(*c, name)) return d;
  }
  return nullptr;
}

GameObject* firstNamed(const std::string& name, bool rootsOnly) {
  for (auto& root : Engine::current().roots()) {
    if (root->name == name) return root.get();
    if (rootsOnly) continue;
    if (GameObject* d = firstDescendantNamed(*root, name)) return d;
  }
  return nullptr;
}

std::string describeStep(const ObjectPath::Step& s) {
  return s.index >= 0 ? "#" + std::to_string(s.index) : s.name;
}

}  // namespace

ObjectPath parseObjectPath(std::string_view text) {
  ObjectPath path;
  path.text = std::string(text);
  if (text.empty()) throw std::invalid_argument("empty path");
  if (text[0] == '/') {
    path.rooted = true;
    text.remove_prefix(1);
  }
  while (true) {
    size_t slash = text.find('/');
    path.steps.push_back(parseStep(text.substr(0, slash)));
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  // "#0/A" is refused, while "/#0/A" starts at the first root.
  if (!path.rooted && path.steps[0].index >= 0)
    throw std::invalid_argument("a path cannot start with a child index; start with a name or \"/\"");
  return path;
}

PathLookup findObject(const ObjectPath& path) {
  const auto& roots = Engine::current().roots();
  // Null until the first step is resolved; meanwhile the roots stand in for children.
  GameObject* at = nullptr;
  std::string walked = path.rooted ? "/" : "";
  for (size_t i = 0; i < path.steps.size(); ++i) {
    const ObjectPath::Step& step = path.steps[i];
    if (step.index >= 0) {
      size_t count = at ? at->childCount() : roots.size();
      if (size_t(step.index) >= count)
        return {{}, (at ? "\"" + walked + "\" has " : "the scene has ") + std::to_string(count) +
                        (at ? " children" : " roots") + ", no #" + std::to_string(step.index)};
      at = at ? at->childPtr(size_t(step.index)) : roots[size_t(step.index)].get();
    } else if (at) {
      // There is no going back: if the first "A" has nothing named "B" below it, "A/B" fails even
      // when a second "A" has.
      GameObject* found = firstDescendantNamed(*at, step.name);
      if (!found) return {{}, "no object named \"" + step.name + "\" below \"" + walked + "\""};
      at = found;
    } else {
      at = firstNamed(step.name, path.rooted);
      if (!at) return {{}, std::string("no ") + (path.rooted ? "scene root" : "object") + " named \"" + step.name + "\""};
    }
    // Kept for messages; no slash before the first step, since a rooted path already begins with
    // one.
    walked += (i == 0 ? "" : "/") + describeStep(step);
  }
  return {Ref<GameObject>(at), ""};
}

}  // namespace pf
