#pragma once
// Scenes by name. A builder creates the scene's objects and sets their references; the engine then
// wakes the scripts in creation order. Loads take effect at the start of the next frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace pf {

using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  static void registerScene(std::string name, SceneBuilder builder);
  // `alias` builds `target` and leaves the active scene named `target`.
  static void registerAlias(std::string alias, std::string target);
  static bool hasScene(std::string_view name);
  static std::vector<std::string> sceneNames();
  // Asks for `name` at the next frame. A name not in the build logs an error and keeps the scene.
  static void loadScene(std::string_view name);
  static const std::string& activeSceneName();

  // The scene an alias stands for (the name itself when it is none).
  static std::string resolveAlias(std::string_view name);
  static const SceneBuilder* builderFor(std::string_view name);
};

// A factory for an object tree, copied into the scene with instantiate().
struct Template {
  std::string name;
  std::function<Ref<GameObject>()> build;
  explicit operator bool() const { return bool(build); }
};

// Builds `t` and names its root "<name>(Clone)"; throws MissingReference when `t` is empty.
Ref<GameObject> instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, Ref<GameObject> parent = {});
// Deep copy of an existing object with its components, named "<name>(Clone)".
Ref<GameObject> instantiate(Ref<GameObject> original, Vec3 position, Quat rotation, Ref<GameObject> parent = {});

}  // namespace pf
