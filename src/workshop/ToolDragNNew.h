#pragma once
// Most workshop tools: dragged by the pointer, they glide back to where they were picked up when let
// go. The x-ray and the pluckers' jaws also report what they touch to the workshop controller.
#include "platform/core/Script.h"

class ToolDragNNew : public pf::Script {
 public:
  bool isStop = false;  // locked: a drag does not move the tool, a release does not send it home
  bool isDone = false;  // returning to startPos
  pf::Vec3 startPos{};

  void start() override;
  void update() override;
  void pointerDown() override;
  void pointerDrag() override;
  void pointerUp() override;
  void triggerEnter(pf::Collider2D& other) override;

 private:
  void setFirstChildShown(bool on);
  void setHintMarksShown(bool on);
};
