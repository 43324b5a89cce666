/*
 * Tests the registered boxes pairwise and tells the scripts of both sides what began, went on or
 * ended. pairs_ carries the overlaps from one step() to the next, and remove() ends pairs between
 * steps. The pair list is brought up to date before the callbacks, which run over local copies, so
 * a script may change boxes_ or pairs_ meanwhile.
 */
#include "platform/physics/Triggers3D.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"

namespace pf {
namespace {

// Each side's scripts hear of the other; a script may end the pair or the other box while told.
void tell(const Ref<BoxCollider>& self, const Ref<BoxCollider>& other, void (Script::*callback)(BoxCollider&),
          const char* operation) {
  // Only the listener must be active: an inactive object's scripts hear nothing, while its
  // partner's still do.
  if (!self || !other || !self->gameObject().activeInHierarchy()) return;
  for (auto& ref : self->gameObject().getComponents<Script>())
    if (Script* s = ref.get(); s && other) guard(*s, operation, [&] { (s->*callback)(*other); });
}

void tellBoth(const Ref<BoxCollider>& a, const Ref<BoxCollider>& b, void (Script::*callback)(BoxCollider&),
              const char* operation) {
  tell(a, b, callback, operation);
  tell(b, a, callback, operation);
}

}  // namespace

Triggers3D::~Triggers3D() {
  for (BoxCollider* box : boxes_) box->registry_ = nullptr;
}

void Triggers3D::add(BoxCollider& box) {
  box.registry_ = this;
  boxes_.push_back(&box);
}

void Triggers3D::remove(BoxCollider& box) {
  box.registry_ = nullptr;
  boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), &box), boxes_.end());
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->a.get() == &box || it->b.get() == &box) {
      ended.push_back(*it);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  endPairs(ended);
}

bool Triggers3D::canPair(const BoxCollider& a, const BoxCollider& b) {
  return (a.isTrigger || b.isTrigger) && Layers::collides(a.gameObject().layer, b.gameObject().layer) &&
         a.bounds().overlaps(b.bounds());
}

Triggers3D::Pair* Triggers3D::find(const BoxCollider& a, const BoxCollider& b) {
  for (Pair& p : pairs_)
    if ((p.a.get() == &a && p.b.get() == &b) || (p.a.get() == &b && p.b.get() == &a)) return &p;
  return nullptr;
}

void Triggers3D::endPairs(std::vector<Pair>& ended) {
  for (Pair& p : ended) tellBoth(p.a, p.b, &Script::triggerExit3D, "triggerExit3D");
}

void Triggers3D::step() {
  for (Pair& p : pairs_) p.seen = false;
  std::vector<Pair> entered;
  // j starts after i, so no pair is tested twice: 4 boxes give 6 tests.
  for (size_t i = 0; i < boxes_.size(); ++i)
    for (size_t j = i + 1; j < boxes_.size(); ++j) {
      BoxCollider& a = *boxes_[i];
      BoxCollider& b = *boxes_[j];
      if (!canPair(a, b)) continue;
      if (Pair* p = find(a, b))
        p->seen = true;
      else
        entered.push_back({&a, &b, true});
    }
  // Example: pairs_ holds AB, and now only BC overlaps. AB was not seen, so it goes to ended; BC
  // is in entered; pairs_ becomes just BC.
  std::vector<Pair> ended, stayed;
  for (Pair& p : pairs_) (p.seen ? stayed : ended).push_back(p);
  pairs_ = stayed;
  pairs_.insert(pairs_.end(), entered.begin(), entered.end());
  // Told after the bookkeeping: the scripts may add, remove or move boxes.
  endPairs(ended);
  // An earlier callback may have removed a box. remove() drops its pairs from pairs_, so find()
  // returns null and the pair is skipped.
  auto live = [&](const Pair& p) { return p.a && p.b && find(*p.a, *p.b); };
  for (Pair& p : entered)
    if (live(p)) tellBoth(p.a, p.b, &Script::triggerEnter3D, "triggerEnter3D");
  for (Pair& p : stayed)
    if (live(p)) tellBoth(p.a, p.b, &Script::triggerStay3D, "triggerStay3D");
}

}  // namespace pf
