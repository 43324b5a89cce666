/*
 * Compares specs at two levels: `sameKind` finds the tween a request would replace, `sameRequest`
 * whether it would change anything.
 */
#include "platform/tween/TweenSpec.h"

namespace pf {

bool TweenSpec::sameKind(const TweenSpec& o) const {
  return object == o.object && kind == o.kind && (kind != TweenKind::Value || onValue == o.onValue);
}

bool TweenSpec::sameRequest(const TweenSpec& o) const {
  return sameKind(o) && target == o.target && startNumber == o.startNumber && duration == o.duration &&
         ease == o.ease && loop == o.loop && local == o.local;
}

}  // namespace pf
