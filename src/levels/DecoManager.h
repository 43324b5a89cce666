#pragma once
// The decoration screen of "Level0" and the hand-over to the race in the same scene. At start the
// stored "isDeco" chooses the mode: 1 opens the painting (colour by colour, mask by mask, in a
// plain, spray or texture look), then the sticker pages and wheel looks; anything else opens the
// track selection at once. The race turns the decorated vehicle into the driven one.
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

class DecoManager : public pf::Script {
 public:
  static pf::Ref<DecoManager> Instance;

  std::vector<pf::Ref<pf::GameObject>> RacingItems;   // hidden in decoration mode
  std::vector<pf::Ref<pf::GameObject>> DecoItems;     // shown in decoration mode
  pf::Ref<pf::GameObject> CurrentCar;                 // the placed vehicle; child 0 its body
  std::vector<pf::Ref<pf::GameObject>> RaceItems;     // shown when the race starts
  pf::Ref<pf::Camera> cam;                            // with the camera follow; has a child 0
  pf::Ref<pf::GameObject> buttom;                     // shown when the race starts
  std::vector<pf::Ref<pf::GameObject>> NonSelection;  // hidden while the track selection shows
  pf::Ref<pf::GameObject> selection;                  // the track selection panel
  pf::Ref<pf::GameObject> ColorUpperlayer;            // the paint being painted, visible inside masks
  pf::Ref<pf::GameObject> ColorLowerlayer;            // the committed paint, child 0 of the upper layer
  pf::Ref<pf::GameObject> ColorMaskParent;            // the mask group a colour choice paints
  int counter = 0;                                    // masks painted in this pass
  std::vector<pf::Ref<pf::GameObject>> masksParent;   // one mask group per vehicle variant
  bool isTool = false;                                // this pass's completion sounds have played
  std::vector<pf::Ref<pf::GameObject>> Tools;
  pf::Ref<pf::GameObject> done1;
  pf::Ref<pf::GameObject> Border;
  std::vector<pf::Ref<pf::ParticleSystem>> sprayParticles;
  std::vector<std::string> PlainColor, sprayColor, TextureColor;  // paint looks, by variant
  pf::Ref<pf::ParticleSystem> fullscreenEffect;
  pf::Ref<pf::GameObject> colorgrid;
  pf::Ref<pf::GameObject> Buttons;                // the sticker page buttons
  std::vector<pf::Ref<pf::GameObject>> DecoGrid;  // the sticker pages
  int GridNumber = 0;                             // the page chosen last by its button
  pf::Ref<pf::GameObject> Drag;                   // the sticker cursor
  pf::Template StampTemplate;
  pf::Ref<pf::GameObject> temp;  // the sticker placed last
  pf::Ref<pf::ParticleSystem> HitEffect;
  pf::Ref<pf::GameObject> TextureTool;
  // Textures of vehicle variants 0 to 11.
  std::vector<std::string> Textures1, Textures2, Textures3, Textures4, Textures5, Textures6, Textures7, Textures8,
      Textures9, Textures10, Textures11, Textures12;
  bool isTexture = false;
  int GridCounter = 0;          // the page the arrows browse from
  pf::Ref<pf::GameObject> pos;  // where the visible sticker page sits

  void awake() override;
  void start() override;
  void update() override;

  void selectColor();
  void changeToColor();
  void changeToSpray();
  void changeToTexture();
  void ColorMaskCollider(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void selectTexture();
  void ColorDoneFunc();
  void showDecoGrid();
  void Right();
  void Left();
  void Past();
  void ChangeWheel(pf::Ref<pf::GameObject> obj, pf::Ref<pf::GameObject> collision);
  void RaceSlection();
  void startRace();
  void Home();
  void Back();

 private:
  static int variant();
  // Masks of a group needed for a complete pass.
  static int threshold(pf::Ref<pf::GameObject> group);
  bool passComplete() const { return counter >= threshold(ColorMaskParent); }
  void resetMasks();
  void setUpperLook(const std::vector<std::string>& looks);
  void changeLook(const std::vector<std::string>& looks);
  void commitPaint();
  const std::vector<std::string>& texturesOf(int variant) const;
  pf::Ref<pf::GameObject> paintHolder() const;
  void slidePage(int step);
  void scaleForRace();

  bool raceStarted_ = false;
};
