/*
 * Derives the values a graphic is drawn and sorted with: the order comes from its canvas, or is 0
 * without one, and the drawn colour is colour times tint, channel by channel.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pf {

int Graphic::sortingOrder() const {
  Ref<Canvas> canvas = Canvas::of(gameObject());
  return canvas ? canvas->sortingOrder : 0;
}

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Ref<RectTransform> Graphic::rect() const { return gameObject().getComponent<RectTransform>(); }

}  // namespace pf
