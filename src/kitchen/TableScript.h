#pragma once
// TableScript: the sliding table under the line-up. Dragging on it scrolls the
// whole row sideways, at most three slots to the left of its rest place.
#include "platform/scene/Component.h"

class TableScript : public platform::Behaviour {
 public:
  static constexpr float kMinOffset = -7.2f;  // world units: three slots left of the rest place
  static constexpr float kMaxOffset = 0.0f;   // the rest place
  static constexpr float kDragFactor = 0.5f;  // scales "Mouse X" × speed into world units

  // Scroll offset of the line-up along world x, within kMinOffset..kMaxOffset; shared
  // by everyone in the current world, 0 in a fresh one.
  static float& offset();

  const char* ClassName() const override { return "TableScript"; }
  void DumpState(nlohmann::json& out) const override;

  float speed = 1.0f;  // drag speed factor (scene data)

 protected:
  void OnDrag() override;
};
