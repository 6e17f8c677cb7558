#pragma once
// Camera: a perspective view of the scene. The active camera (the first enabled
// camera on an active object) is the one drawn, the one taps are picked through
// and where the sound listener stands.
//
// Like the engine the game was first made for, a camera looking along +z with up
// +y has +x on its right: view and projection are left-handed.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  const char* ClassName() const override { return "Camera"; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units
  float farClip = 1000.0f;    // world units
  glm::vec4 clearColor{0.96f, 0.90f, 0.84f, 1.0f};
  int depth = 0;  // among several active cameras the highest depth is drawn

  // The camera that is drawn, or null when none is active: the highest depth among
  // the active ones, the first made of equals. Costs the number of cameras.
  static Camera* Active(World& world);

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;  // aspect = width / height
  // Pixels (origin top left, y down) to a world ray from the camera.
  Ray ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;
  // World point to pixels (origin top left, y down); z is the distance along the view.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

 protected:
  void Awake() override;      // joins the world's cameras
  void OnDestroy() override;  // leaves them
};

}  // namespace platform
