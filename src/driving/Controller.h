#pragma once
// Picks the level's track, coin layout and background by the stored vehicle index.
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/render/SpriteRenderer.h"

class Controller : public pf::Script {
 public:
  std::vector<pf::Ref<pf::GameObject>> Tracks;        // by vehicle index
  std::vector<std::string> bgs;                       // background sprites, by vehicle index
  pf::Ref<pf::SpriteRenderer> bg;
  std::vector<pf::Ref<pf::GameObject>> CoinsSpawner;  // by vehicle index

  void awake() override;
};
