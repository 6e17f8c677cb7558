#pragma once
// SpriteRenderer: a flat picture in the world (a countdown ring, a blinking
// sign), a rectangle centred on the object in its local x-y plane, or turned to
// face the camera. Its material carries what the picture's shader reads.
#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <string>

namespace platform {

class SpriteRenderer : public Renderer {
 public:
  const char* ClassName() const override { return "SpriteRenderer"; }
  void DumpState(nlohmann::json& out) const override;

  std::string sprite;         // texture name; empty: a flat colour
  glm::vec4 color{1.0f};      // RGBA 0..1, times the material's colour
  glm::vec2 size{1.0f};       // world units, before the object's scale
  bool billboard = false;     // true: always faces the camera

 protected:
  // Sprites join a list of their own instead of the renderers': they are queued
  // after the meshes, as quads.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
