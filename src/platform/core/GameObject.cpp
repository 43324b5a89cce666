/*
 * Keeps the object tree, in which a node is owned either by its parent's child list or by the
 * engine's root list and moves between them as a unique_ptr. Creating, reparenting and activating
 * change that tree and then tell the current engine, so these calls need one to exist. Searches
 * start at the engine's roots and walk down with `visit`, while destruction is only requested here
 * and carried out by the engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace pf {
namespace {
// Built on first use, so registering a type works whatever order other sources initialize their
// globals in.
std::unordered_map<std::type_index, GameObject::Cloner>& cloners() {
  static std::unordered_map<std::type_index, GameObject::Cloner> m;
  return m;
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, Ref<GameObject> parent) {
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject* raw = obj.get();
  if (GameObject* p = parent.get()) {
    raw->parent_ = p;
    // Copied directly rather than through refreshActive, so creation under an inactive parent
    // sends the engine no activation or deactivation call.
    raw->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(obj));
  } else {
    Engine::current().adoptRoot(std::move(obj));
  }
  raw->transform_.invalidate();
  return Ref<GameObject>(raw);
}

// `emplace` keeps the first entry, so the repeated registrations addComponent makes for a type
// change nothing.
void GameObject::registerCloner(std::type_index type, Cloner fn) { cloners().emplace(type, fn); }

GameObject::Cloner GameObject::clonerFor(std::type_index type) {
  auto it = cloners().find(type);
  return it == cloners().end() ? nullptr : it->second;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner is set and the component stored before the engine hears of it, so componentAttached
  // sees it fully in place.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  Engine::current().componentAttached(ref);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A root has no parent to hold it back, so it counts as having an active one.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Stops where the effective state stays the same: a child switched off itself remains inactive
  // when its parent turns on, and its subtree is not walked.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::current();
  if (now) {
    engine.objectActivated(*this);
  } else {
    engine.objectDeactivated(*this);
  }
  // Indexing with a fresh size check survives the list growing during the engine calls, which
  // would invalidate iterators.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void GameObject::setParent(Ref<GameObject> newParent, bool keepWorld) {
  GameObject* np = newParent.get();
  if (np == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too. It
  // runs before any change, so a throw leaves the tree as it was.
  for (GameObject* a = np; a; a = a->parent_)
    if (a == this) throw std::invalid_argument("cannot parent \"" + name + "\" under its own descendant");
  // The world pose is read while the old parent is still linked; after parent_ changes it could no
  // longer be recovered.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 lossy = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is moved out before the erase, which would otherwise destroy this object in the
    // middle of its own method.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = Engine::current().releaseRoot(this);
  }
  parent_ = np;
  Engine::structureChanged();
  if (np) {
    np->children_.push_back(std::move(self));
  } else {
    Engine::current().adoptRoot(std::move(self));
  }
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Local scale is world scale divided by the new parent's: 6 under a parent of 2 becomes 3.
    transform_.setLocalScale(unscaled(lossy, np ? np->transform_.lossyScale() : Vec3::one()));
  } else {
    transform_.invalidate();
  }
  // Comes last, so the engine is told of a changed active state only once the object is in its new
  // place.
  refreshActive(np ? np->activeInHierarchy_ : true);
}

Ref<GameObject> GameObject::child(size_t i) const {
  if (i >= children_.size())
    throw IndexOutOfRange("\"" + name + "\" has no child " + std::to_string(i) + " (it has " +
                          std::to_string(children_.size()) + ")");
  return Ref<GameObject>(children_[i].get());
}

// Takes one name per turn: "a/b" looks for "a" here, then "b" beneath it. The first sibling of
// that name wins, active or not, and a missing step ends the walk with null. An empty path never
// leaves this object and so gives an empty ref.
Ref<GameObject> GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name == step) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? Ref<GameObject>() : Ref<GameObject>(at);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Engine::current().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto from = siblings.begin() + siblingIndex();
  // With children A B C D, moving A to 2 rotates left to B C A D, and moving D to 1 rotates right
  // to A D B C. The others keep their relative order.
  auto to = siblings.begin() + std::clamp<ptrdiff_t>(index, 0, ptrdiff_t(siblings.size()) - 1);
  if (from < to)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
  Engine::structureChanged();
}

void GameObject::visit(const std::function<bool(const GameObject&)>& fn) const {
  if (!fn(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

void GameObject::forEachRoot(const std::function<void(const GameObject&)>& fn) {
  const auto& roots = Engine::current().roots();
  for (size_t i = 0; i < roots.size(); ++i) fn(*roots[i]);
}

namespace {
template <class Match>
std::vector<Ref<GameObject>> findActive(Match&& match, bool firstOnly) {
  std::vector<Ref<GameObject>> out;
  GameObject::forEachRoot([&](const GameObject& root) {
    root.visit([&](const GameObject& o) {
      // Returning false only skips children, so the walk still reaches later siblings and roots;
      // this check makes them return at once.
      if (firstOnly && !out.empty()) return false;
      // Nothing below an inactive object can be active, so its whole subtree is skipped.
      if (!o.activeInHierarchy()) return false;
      if (match(o)) out.emplace_back(&o);
      return true;
    });
  });
  return out;
}
}  // namespace

Ref<GameObject> GameObject::find(std::string_view name) {
  auto r = findActive([&](const GameObject& o) { return o.name == name; }, true);
  return r.empty() ? Ref<GameObject>() : r.front();
}

Ref<GameObject> GameObject::findWithTag(std::string_view tag) {
  auto r = findActive([&](const GameObject& o) { return o.tag == tag; }, true);
  return r.empty() ? Ref<GameObject>() : r.front();
}

std::vector<Ref<GameObject>> GameObject::findGameObjectsWithTag(std::string_view tag) {
  return findActive([&](const GameObject& o) { return o.tag == tag; }, false);
}

void destroy(Ref<GameObject> obj, float delaySeconds) {
  if (GameObject* o = obj.get()) Engine::current().scheduleDestroy(*o, delaySeconds);
}

void destroy(Ref<Component> component) {
  if (Component* c = component.get()) Engine::current().scheduleDestroy(*c);
}

void dontDestroyOnLoad(Ref<GameObject> obj) {
  GameObject& o = *obj;
  // Parents own their children, so the object must become a root or it would be destroyed along
  // with its parent. Its world pose is kept.
  if (o.parentPtr()) o.setParent({});
  o.survives_ = true;
}

}  // namespace pf
