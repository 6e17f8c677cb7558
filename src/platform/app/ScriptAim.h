#pragma once
// ScriptAim: where a scripted tap or drag by name presses, as a finger would. An
// object is pressed at the screen point where its collider's centre (or its
// position) shows through the active camera, a control at its rectangle's centre;
// the press then picks whatever is in front there. When no finger could reach the
// object the aim says why, and the script presses nothing.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace platform {

class World;
class SceneObject;
namespace ui {
struct DrawItem;
}

struct ScriptAim {
  enum class Miss {
    None,       // pressable at `pixel`
    NoObject,   // no object has that path
    NotInView,  // inactive, on no active canvas, no active camera, or behind or beyond its clip planes
    OffScreen,  // shows outside the screen at `pixel`
    Covered,    // an on-screen control (`coveredBy`) lies over `pixel`
  };

  // Aims at a 3-D object through the active camera.
  static ScriptAim AtObject(World& world, const std::string& path);
  // `controls`, when given, is this frame's ui::DrawList, so that many aims share one.
  static ScriptAim AtObject(World& world, const SceneObject& object,
                            const std::vector<ui::DrawItem>* controls = nullptr);
  // Aims at an on-screen control's centre; its own parts and parents do not cover it.
  static ScriptAim AtControl(World& world, const std::string& path);
  // Aims at `fraction` of a control's rectangle ((0, 0) top left, (1, 1) bottom right).
  static ScriptAim AtControl(World& world, const std::string& path, glm::vec2 fraction);
  // Aims at `fraction` of `control` (its centre by default); `controls`, when given, is this
  // frame's ui::DrawList, so that many aims share one.
  static ScriptAim AtControl(World& world, const SceneObject& control,
                             const std::vector<ui::DrawItem>* controls = nullptr,
                             glm::vec2 fraction = glm::vec2(0.5f));
  // The top-most control of `controls` (a ui::DrawList) that takes the pointer at `pixel`,
  // as ui::ControlAt answers; null over none.
  static SceneObject* ControlIn(const std::vector<ui::DrawItem>& controls, glm::vec2 pixel);

  // Why nothing is pressed, for a warning ("is off screen at 875, 650"); empty when pressable.
  // Points are shown in a script's units: `pixel` divided by the screen pixels per
  // logical pixel, across and down (they differ in a window that is not 9:16).
  std::string Reason(glm::vec2 pixelsPerLogical) const;
  std::string Reason(float pixelsPerLogical = 1.0f) const { return Reason(glm::vec2(pixelsPerLogical)); }

  Miss miss = Miss::None;
  glm::vec2 pixel{0.0f};  // screen pixels, origin top left; set when None, OffScreen or Covered
  std::string coveredBy;  // path of the covering control
};

}  // namespace platform
