/*
 * Turns contacts between a tool's collider and a spot into calls on AssemblyManagerNew, driven by
 * two tables. triggerEnter() handles the moment of contact and can switch the spot's sprite and
 * collider before it calls; triggerStay() only calls, and does so again for as long as the contact
 * is reported. A pair found in neither table has no effect, so a new tool or spot needs a row and
 * no new code.
 */
#include "workshop/ToolCollider485.h"

#include <string>

#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

namespace {

using Obj = Ref<GameObject>;
using Workshop = AssemblyManagerNew;

// What happens to the touched spot before the controller hears of it.
enum class Look { Keep, Show, Hide };

// A look other than Keep needs a SpriteRenderer on the spot, and colliderOff needs a
// CircleCollider2D there.
struct EnterRow {
  const char* own;
  const char* tag;
  Look look;
  bool colliderOff;
  void (*call)(Workshop&, const Obj& own, const Obj& other);
};

// SoapCollider meeting a soapBubble shows its sprite, turns its circle off and calls
// SoapCounter(); WaterCollider meeting the same tag hides the sprite and calls WaterCounter().
const EnterRow kEnterRows[] = {
    {"blorCollider", "nut", Look::Keep, false,
     [](Workshop& w, const Obj& own, const Obj& o) { w.BlorCollider(own, o); }},
    {"SoapCollider", "soapBubble", Look::Show, true, [](Workshop& w, const Obj&, const Obj&) { w.SoapCounter(); }},
    {"SoapCollider", "soapBubble2", Look::Show, true, [](Workshop& w, const Obj&, const Obj&) { w.SoapCounter2(); }},
    {"WaterCollider", "soapBubble", Look::Hide, true, [](Workshop& w, const Obj&, const Obj&) { w.WaterCounter(); }},
    {"WaterCollider", "WaterBubble", Look::Keep, false,
     [](Workshop& w, const Obj&, const Obj& o) { w.WaterCounter2(o); }},
    {"ClothCollider", "WaterBubble", Look::Hide, true, [](Workshop& w, const Obj&, const Obj&) { w.WaterCounter3(); }},
    {"ClothCollider", "WaterBubble2", Look::Hide, true,
     [](Workshop& w, const Obj&, const Obj&) { w.WaterCounter3N(); }},
    {"WaterCollider", "soapBubble2", Look::Hide, true, [](Workshop& w, const Obj&, const Obj&) { w.WaterCounterN(); }},
    {"WaterCollider", "WaterBubble2", Look::Keep, true,
     [](Workshop& w, const Obj&, const Obj& o) { w.WaterCounter2N(o); }},
};

// These methods share one signature, so a member pointer is enough; the enter methods take
// different arguments and go through lambdas.
struct StayRow {
  const char* own;
  const char* tag;
  void (Workshop::*call)(Obj tool, Obj spot);
};

const StayRow kStayRows[] = {
    {"ClothCollider", "dust", &Workshop::DustCollider},    {"ClothCollider2", "nut2", &Workshop::DustCollider2},
    {"shinerCollider", "wheel", &Workshop::CrackCollider}, {"broomCollider", "garbage", &Workshop::BroomCollider},
    {"wiperCollider", "nut", &Workshop::wiperCollider},    {"SpiderCollider", "steel", &Workshop::SpiderCollider},
};

}  // namespace

// Every row is tested, in order, each on its own.
void ToolCollider485::triggerEnter(Collider2D& collider) {
  Obj own = gameObjectRef(), other = collider.gameObjectRef();
  for (const EnterRow& row : kEnterRows) {
    // The tool is known by its name and the spot by its tag; both must be equal to the row's text,
    // including case.
    if (own->name != row.own || other->tag != row.tag) continue;
    if (row.look != Look::Keep) other->getComponent<SpriteRenderer>()->setEnabled(row.look == Look::Show);
    if (row.colliderOff) other->getComponent<CircleCollider2D>()->setEnabled(false);
    row.call(*AssemblyManagerNew::Instance, own, other);
  }
}

void ToolCollider485::triggerStay(Collider2D& collider) {
  Obj own = gameObjectRef(), other = collider.gameObjectRef();
  for (const StayRow& row : kStayRows)
    if (own->name == row.own && other->tag == row.tag) ((*AssemblyManagerNew::Instance).*row.call)(own, other);
}
