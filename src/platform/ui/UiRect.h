#pragma once
// UiRect: the on-screen transform of a control. Its rectangle is placed inside
// the parent's rectangle by anchors, a pivot, an anchored position and a size
// delta, so that a control pinned to a corner or stretched along an edge stays
// there whatever the screen's shape.
//
// Units and axes: canvas units (pixels of the 540×960 reference screen, scaled
// by the canvas), x right, y up; anchors and pivot are fractions 0..1 of a
// rectangle from its lower-left corner. Screen pixels, as the input gives them,
// have their origin at the top left with y down.
//
// The scene object's Transform carries the pivot: its local position is the
// pivot's place relative to the parent's pivot, its local scale and rotation
// turn and scale the rectangle about the pivot. So tweens of position and scale
// move controls like any object; the anchored position is read back from the
// Transform, and kept when the parent's rectangle changes size.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>

namespace platform {

class Canvas;

// An axis-aligned rectangle: canvas units or pixels, as the call says.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect : public Component {
 public:
  static constexpr glm::vec2 kDefaultSize{100.0f, 100.0f};  // canvas units

  const char* ClassName() const override { return "UiRect"; }
  void DumpState(nlohmann::json& out) const override;

  // --- placement in the parent's rectangle ----------------------------------------
  // Changing anchors, pivot or size delta keeps the anchored position of this
  // control and of every control below it.
  glm::vec2 anchorMin() const { return anchorMin_; }   // 0..1 of the parent, lower-left anchor
  glm::vec2 anchorMax() const { return anchorMax_; }   // 0..1 of the parent, upper-right anchor
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }           // 0..1 of the own rectangle; the point that is placed
  void SetPivot(glm::vec2 pivot);
  // Canvas units added to the anchors' span: with both anchors at one point, the size.
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 delta);
  // Canvas units from the anchors' reference point (the anchors' span at the pivot) to the pivot.
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec3 localScale() const;                        // the Transform's local scale
  void SetLocalScale(const glm::vec3& scale);

  // --- derived geometry -------------------------------------------------------------
  // Width and height in own canvas units (before this control's own scale).
  virtual glm::vec2 size() const;
  // The rectangle in the control's own space: the pivot at the origin.
  Rect rect() const;
  // The root canvas this control is drawn on, or null when it is on none.
  Canvas* canvas() const;

  // The pivot in canvas units of the root canvas, from its lower-left corner.
  glm::vec2 CanvasPosition() const;
  // Moves the control so that its pivot lands there (canvas units, lower-left origin).
  void SetCanvasPosition(glm::vec2 position);
  // The pivot in screen pixels (origin top left, y down); (0, 0) when on no canvas.
  glm::vec2 ScreenPosition() const;
  void SetScreenPosition(glm::vec2 pixel);
  // The rectangle's corners in screen pixels: lower-left, upper-left, upper-right,
  // lower-right as the control sees them (turned and scaled with it).
  std::array<glm::vec2, 4> ScreenCorners() const;
  // The pixel bounds of the corners; empty at (0, 0) when on no canvas.
  Rect ScreenRect() const;
  // Whether the pixel lies on the rectangle (edges included); false when on no
  // canvas or scaled to nothing.
  bool ContainsScreenPoint(glm::vec2 pixel) const;
  // Screen pixels per own canvas unit along the control's x axis (text and corner sizes).
  float PixelsPerUnit() const;

  // The same for a walk over a whole canvas, which knows the root already: `root` is
  // canvas(), `rootFromWorld` its worldToLocalMatrix(), `toCanvas` what ToCanvas gave.
  // The answers are the ones above, to the bit.
  glm::mat4 ToCanvas(const Canvas& root, const glm::mat4& rootFromWorld) const;
  std::array<glm::vec2, 4> ScreenCorners(const Canvas& root, const glm::mat4& toCanvas) const;
  bool ContainsScreenPoint(glm::vec2 pixel, const Canvas& root, const glm::mat4& toCanvas) const;
  float PixelsPerUnit(const Canvas& root, const glm::mat4& toCanvas) const;

 protected:
  // Runs `change`, then puts this control and every control below it back at
  // their anchored positions (their parents' rectangles may have changed).
  void KeepAnchoredPositions(const std::function<void()>& change);

 private:
  // The parent object's UiRect; none means a rectangle of size 0 at the parent's origin.
  UiRect* parentRect() const;
  // The anchors' reference point in the parent's space.
  glm::vec2 AnchorReference() const;
  // Own space → canvas units of the root canvas (lower-left origin).
  glm::mat4 ToCanvas(const Canvas& root) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_ = kDefaultSize;
};

}  // namespace platform
