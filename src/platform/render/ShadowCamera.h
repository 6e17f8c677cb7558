#pragma once
// ShadowCamera: where the sun's shadow map looks. It covers the part of the
// camera's view out to the shadow distance with an orthographic box along the
// light: the slice's own outline as the sun sees it, not a sphere around it, so
// no texel is spent beside the view. The box's size depends only on how the
// camera is turned (a sliding camera keeps it) and its position moves in whole
// texels, so the shadow edges do not crawl when the view slides.
#include "platform/render/Lighting.h"

#include <glm/glm.hpp>

namespace platform {

// What a camera sees, as the renderer uses it.
struct CameraView {
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0};    // world direction of the screen's right
  glm::vec3 up{0, 1, 0};       // world direction of the screen's up
  glm::vec3 forward{0, 0, 1};  // world direction of the view
  float fieldOfView = 60.0f;   // vertical, degrees
  float aspect = 1.0f;         // width / height
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec2 viewport{1.0f};    // pixels
  float pixelsPerUnitAtOne = 1.0f;  // pixels a world unit covers one unit away along the view
  glm::mat4 viewProj{1.0f};
  bool flipsY = false;         // drawn upside down (pictures read back row by row): front faces turn
};

struct ShadowView {
  glm::mat4 viewProj{1.0f};       // world → the light's clip space
  glm::mat4 textureMatrix{1.0f};  // world → shadow map (x, y, depth in 0..1)
  float texelSize = 0.0f;         // world units per shadow map texel (square texels)
  glm::ivec2 mapSize{0};          // texels; the longer side is the lighting's map size
};

class ShadowCamera {
 public:
  // Extra depth behind the covered region, for casters between it and the sun.
  static constexpr float kCasterMargin = 30.0f;  // world units

  static ShadowView Fit(const CameraView& view, const Lighting& lighting);
};

}  // namespace platform
