/*
 * Keeps scene builders and aliases in a process-wide registry and passes load requests and
 * active-scene queries on to the current Engine. It also puts new object trees into the scene,
 * either from a Template's factory or by copying an existing tree. Both kinds of instantiate do
 * their work inside Engine::build, then rename and place the root.
 */
#include "platform/core/Scene.h"

#include <map>

#include "platform/core/Engine.h"

namespace pf {
namespace {
struct Registry {
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::map<std::string, std::string, std::less<>> aliases;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its earlier builder.
  registry().scenes[std::move(name)] = std::move(builder);
}

void SceneManager::registerAlias(std::string alias, std::string target) {
  registry().aliases[std::move(alias)] = std::move(target);
}

// Follows a single step: with a to b and b to c registered, a gives b, not c.
std::string SceneManager::resolveAlias(std::string_view name) {
  auto it = registry().aliases.find(name);
  return it == registry().aliases.end() ? std::string(name) : it->second;
}

const SceneBuilder* SceneManager::builderFor(std::string_view name) {
  auto it = registry().scenes.find(resolveAlias(name));
  return it == registry().scenes.end() ? nullptr : &it->second;
}

bool SceneManager::hasScene(std::string_view name) { return builderFor(name) != nullptr; }

std::vector<std::string> SceneManager::sceneNames() {
  std::vector<std::string> out;
  for (auto& [name, _] : registry().scenes) out.push_back(name);
  return out;
}

void SceneManager::loadScene(std::string_view name) { Engine::current().requestScene(name); }

const std::string& SceneManager::activeSceneName() { return Engine::current().activeScene(); }

namespace {
// The parent must be set before the pose, because setPosition and setRotation convert world values
// through the current parent.
void place(GameObject& root, Vec3 position, Quat rotation, Ref<GameObject> parent) {
  if (parent) root.setParent(parent, false);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
}

// Copies depth first, in child order. Local poses are kept, so the copied tree has the same shape
// wherever its root is placed.
Ref<GameObject> copyTree(const GameObject& from, Ref<GameObject> parent) {
  Ref<GameObject> to = GameObject::create(from.name, parent);
  to->tag = from.tag;
  to->layer = from.layer;
  to->transform().setLocalPosition(from.transform().localPosition());
  to->transform().setLocalRotation(from.transform().localRotation());
  to->transform().setLocalScale(from.transform().localScale());
  to->setActive(from.activeSelf());
  for (auto& c : from.components()) {
    // A component whose exact type has no registered cloner is left out of the copy.
    if (auto clone = GameObject::clonerFor(typeid(*c))) to->adopt(clone(*c));
  }
  for (size_t i = 0; i < from.childCount(); ++i) copyTree(*from.childPtr(i), to);
  return to;
}
}  // namespace

Ref<GameObject> instantiate(const Template& t, Vec3 position, Quat rotation, Ref<GameObject> parent) {
  if (!t) throw MissingReference("template not set");
  Ref<GameObject> root;
  Engine::current().build([&] {
    root = t.build();
    root->name = t.name + "(Clone)";
    place(*root, position, rotation, parent);
  });
  return root;
}

Ref<GameObject> instantiate(Ref<GameObject> original, Vec3 position, Quat rotation, Ref<GameObject> parent) {
  // An empty original throws MissingReference here, before any building starts.
  const GameObject& from = *original;
  Ref<GameObject> root;
  Engine::current().build([&] {
    // The copy is built without a parent and attached last, so it cannot turn up among the
    // children being walked when parent is the original itself.
    root = copyTree(from, {});
    root->name = from.name + "(Clone)";
    place(*root, position, rotation, parent);
  });
  return root;
}

}  // namespace pf
