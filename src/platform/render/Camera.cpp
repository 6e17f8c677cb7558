#include "platform/render/Camera.h"

#include "platform/render/PartList.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {

// The world's awake cameras. A camera that never woke cannot be active, so the
// list answers Active without searching every component.
struct Cameras {
  PartList<Camera> awake;
};

}  // namespace

Camera* Camera::Active(World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.Static<Cameras>().awake.parts())
    if (!c->destroyPending() && c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

void Camera::Awake() { world().Static<Cameras>().awake.Add(this); }

void Camera::OnDestroy() { world().Static<Cameras>().awake.Remove(this); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // In double, so that the C libraries' float tangents, which differ in the last bit
  // between the native and the browser build, do not move what the screen shows.
  return glm::mat4(glm::perspectiveLH_NO(glm::radians(static_cast<double>(fieldOfView)), static_cast<double>(aspect),
                                         static_cast<double>(nearClip), static_cast<double>(farClip)));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const {
  glm::vec2 ndc(2.0f * pixel.x / screenSize.x - 1.0f, 1.0f - 2.0f * pixel.y / screenSize.y);
  glm::mat4 inv = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
  glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
  return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y, view.z};
}

}  // namespace platform
