#pragma once
// Canvas: the root of a tree of on-screen controls. A root canvas (one with no
// canvas above it) covers the whole screen; its controls are laid out in canvas
// units of a 540×960 reference screen and scaled to the real screen, so that
// the interface keeps its proportions on a high-DPI display or after a resize.
// Root canvases are drawn in the order of their sort order (ties: scene order),
// later ones on top; they take the pointer in the reverse order.
//
// A canvas is itself its object's UiRect (do not add another one).
// A canvas below another canvas is a plain rectangle of its parent (its own
// anchors and size apply, its sort order does not); disabling it hides its
// part of the interface.
//
// The canvas's scene object keeps the Transform the scene gives it (normally
// none: at the origin): the world position of a control is then in canvas units
// with the origin at the screen's centre, the same on every root canvas, so a
// control can be tweened towards a control of another canvas.
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class Canvas : public UiRect {
 public:
  static constexpr glm::vec2 kReferenceResolution{540.0f, 960.0f};  // canvas units of the whole screen at scale 1

  const char* ClassName() const override { return "Canvas"; }
  void DumpState(nlohmann::json& out) const override;

  int sortOrder = 0;  // higher: drawn later, on top, and hit first

  // The screen size in canvas units at scale 1 (pixels of the design screen).
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 resolution);  // both above 0
  // How the scale follows the screen: 0 by width, 1 by height, between them a
  // blend in log space (0.5: a screen twice as wide and twice as tall is 2×).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // 0..1

  // Every canvas of the world that has woken and is not yet gone, in no set order:
  // what the interface searches instead of the whole scene.
  static const std::vector<Canvas*>& AwakeCanvases(World& world);

  // True when no canvas lies above this one.
  bool isRootCanvas() const;
  // Screen pixels per canvas unit (a nested canvas answers for its root canvas).
  float scaleFactor() const;
  // The screen size in pixels the root canvas is laid out for.
  glm::vec2 screenSize() const;
  // Root canvas: the screen in canvas units; nested canvas: as any rectangle.
  glm::vec2 size() const override;

  // Pixels (origin top left, y down) ↔ canvas units of the root canvas (origin
  // lower left, y up).
  glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
  glm::vec2 CanvasToScreen(glm::vec2 point) const;
  // Pixels ↔ world positions of this canvas's controls (on its plane, z = 0).
  glm::vec3 ScreenToWorld(glm::vec2 pixel) const;
  glm::vec2 WorldToScreen(const glm::vec3& world) const;

  // Lays the canvas out for a screen of `pixels` (each at least 1), keeping every
  // control's anchored position. Called by ui::Layout; cheap when nothing changed.
  void Refresh(glm::vec2 pixels);

 protected:
  void Awake() override;      // lays itself out and joins the world's canvases
  void OnDestroy() override;  // leaves them

 private:
  void Rescale(glm::vec2 pixels, glm::vec2 reference, float match);
  const Canvas& root() const;

  glm::vec2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.5f;
  // Until the first Refresh the canvas assumes the reference screen.
  glm::vec2 screen_ = kReferenceResolution;
  float scaleFactor_ = 1.0f;
  glm::vec2 canvasSize_ = kReferenceResolution;
};

}  // namespace platform
