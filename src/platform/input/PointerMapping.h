#pragma once
// PointerMapping: where a pointer's position lands in the screen pixels the game
// reads (the drawable, origin top left). A mouse in window points, a finger as a
// fraction of the window and a script's logical point all go through FromFraction,
// so a script presses where a finger at the same spot of the window would.
#include "platform/ui/Screen.h"

#include <glm/ext/vector_double2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

namespace platform {

class PointerMapping {
 public:
  // Logical pixels of the portrait screen, whatever the window's size or density.
  static constexpr float kLogicalWidth = Screen::kDefaultWidth;
  static constexpr float kLogicalHeight = Screen::kDefaultHeight;

  // The window's size in points and its drawable's in pixels (each side at least 1).
  void Resize(glm::vec2 windowPoints, glm::vec2 drawablePixels);

  // A fraction of the window (0..1 each way) in screen pixels.
  glm::vec2 FromFraction(glm::vec2 fraction) const { return fraction * drawable_; }
  // A mouse position in window points.
  glm::vec2 FromWindow(glm::vec2 points) const { return FromFraction(points / window_); }
  // A script point in logical pixels.
  glm::vec2 FromLogical(glm::vec2 logical) const;
  // A script offset (a drag's) in logical pixels, as screen pixels.
  glm::vec2 ScaleLogical(glm::vec2 offset) const { return FromLogical(offset); }
  // Screen pixels per logical pixel across: to show screen points in a script's units.
  float pixelsPerLogical() const { return drawable_.x / kLogicalWidth; }

  // A recorded point: screen pixel `pixel` of a `screen`-sized drawable in logical pixels,
  // in doubles, so that FromRecorded gives back the very same float.
  static glm::dvec2 ToRecorded(glm::vec2 pixel, glm::ivec2 screen);
  // The screen pixel of recorded point `logical` on a `screen`-sized drawable.
  static glm::vec2 FromRecorded(glm::dvec2 logical, glm::ivec2 screen);

 private:
  glm::vec2 window_{kLogicalWidth, kLogicalHeight};
  glm::vec2 drawable_{kLogicalWidth, kLogicalHeight};
};

}  // namespace platform
