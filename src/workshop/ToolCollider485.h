#pragma once
// The small collider objects on the washing and cleaning tools: each tells the workshop controller
// which spot its tool met, by its own name and the spot's tag.
#include "platform/core/Script.h"

class ToolCollider485 : public pf::Script {
 public:
  void triggerEnter(pf::Collider2D& other) override;
  void triggerStay(pf::Collider2D& other) override;
};
