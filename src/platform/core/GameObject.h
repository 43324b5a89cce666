#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace pf {

class Engine;

// A node of the scene: name, tag, layer, active flag, transform, ordered children, components.
class GameObject : public Object {
 public:
  // Creates an object in the current scene (under `parent` when given, keeping local pose zero).
  static Ref<GameObject> create(std::string name, Ref<GameObject> parent = {});
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Ref<GameObject> parent() const { return Ref<GameObject>(parent_); }
  GameObject* parentPtr() const { return parent_; }
  // Reparents; keeps the world pose unless `keepWorld` is false. An empty parent makes it a root.
  void setParent(Ref<GameObject> parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  // Child `i`; throws IndexOutOfRange when there is none.
  Ref<GameObject> child(size_t i) const;
  GameObject* childPtr(size_t i) const { return children_[i].get(); }
  // Direct child by name, or a path "a/b/c" of descendants; empty when absent.
  Ref<GameObject> findChild(std::string_view path) const;
  int siblingIndex() const;
  // Moves this object to `index` among its parent's children (clamped to the list); a root stays put.
  void setSiblingIndex(int index);
  bool survivesLoads() const { return survives_; }

  template <class T>
  Ref<T> getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return Ref<T>(t);
    return {};
  }
  template <class T>
  std::vector<Ref<T>> getComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.emplace_back(t);
    return out;
  }
  template <class T>
  Ref<T> getComponentInChildren(bool includeInactive = false) const {
    Ref<T> found;
    visit([&](const GameObject& o) {
      if (found) return false;
      if (!includeInactive && !o.activeInHierarchy()) return false;
      found = o.getComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    visit([&](const GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      for (auto& r : o.getComponents<T>()) out.push_back(r);
      return true;
    });
    return out;
  }
  template <class T>
  Ref<T> getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto r = o->getComponent<T>()) return r;
    return {};
  }

  template <class T, class... Args>
  Ref<T> addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_copy_constructible_v<T>)
      registerCloner(typeid(T), [](const Component& from) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(from));
      });
    attach(std::move(c));
    return Ref<T>(raw);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Attaches a component made elsewhere (copies of objects).
  void adopt(std::unique_ptr<Component> c) { attach(std::move(c)); }

  // Depth-first over this object and its descendants, in hierarchy order; `fn` returns false to
  // skip an object's children.
  void visit(const std::function<bool(const GameObject&)>& fn) const;

  // Active objects only, in hierarchy order, current scene and survivors.
  static Ref<GameObject> find(std::string_view name);
  static Ref<GameObject> findWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> findGameObjectsWithTag(std::string_view tag);
  template <class T>
  static Ref<T> findObjectOfType() {
    for (auto& r : findObjectsOfType<T>()) return r;
    return {};
  }
  template <class T>
  static std::vector<Ref<T>> findObjectsOfType() {
    std::vector<Ref<T>> out;
    forEachRoot([&](const GameObject& root) {
      for (auto& r : root.getComponentsInChildren<T>()) {
        if (auto* b = dynamic_cast<const Behaviour*>(r.get()); b && !b->enabled()) continue;
        out.push_back(r);
      }
    });
    return out;
  }
  static void forEachRoot(const std::function<void(const GameObject&)>& fn);

  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  static Cloner clonerFor(std::type_index type);

 private:
  friend class Engine;
  friend class Transform;
  friend void dontDestroyOnLoad(Ref<GameObject> obj);
  explicit GameObject(std::string name);
  void attach(std::unique_ptr<Component> c);
  static void registerCloner(std::type_index type, Cloner fn);
  void refreshActive(bool parentActive);
  void markSubtreeDirty();

  Transform transform_{this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survives_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Scene-level operations scripts call (all act on the current engine).
void destroy(Ref<GameObject> obj, float delaySeconds = 0);
void destroy(Ref<Component> component);
void dontDestroyOnLoad(Ref<GameObject> obj);

}  // namespace pf
