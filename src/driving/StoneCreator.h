#pragma once
// Drops a stone every 2 s; each one is cleared away 15 s after it was made.
#include "platform/core/Scene.h"
#include "platform/core/Script.h"

class StoneCreator : public pf::Script {
 public:
  pf::Template stone;

  void start() override;

 private:
  pf::Sequence Create();
};
