#include "platform/render/ShadowCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

ShadowView ShadowCamera::Fit(const CameraView& view, const Lighting& lighting) {
  // The slice of the view frustum that gets shadows, and the sphere around it.
  const float nearD = view.nearClip;
  const float farD = std::max(nearD + 0.01f, std::min(view.farClip, lighting.shadowDistance));
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD})
    for (float sy : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f})
        corners[k++] = view.eye + view.forward * d + view.up * (sy * d * tanHalf) +
                       view.right * (sx * d * tanHalf * view.aspect);
  glm::vec3 center(0.0f);
  for (const glm::vec3& c : corners) center += c / 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - center));
  radius = std::ceil(radius);  // a steady size: the map's texels keep their world size

  const glm::vec3 toward = glm::length(lighting.sunDirection) > 0.0f ? glm::normalize(lighting.sunDirection)
                                                                     : glm::vec3(0, -1, 0);
  const glm::vec3 upHint = std::fabs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const int mapSize = std::clamp(lighting.shadowMapSize, 256, 4096);
  const float texel = 2.0f * radius / static_cast<float>(mapSize);

  // Moves the centre in whole texels across the light's view.
  const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), toward, upHint);
  glm::vec3 lightSpace = glm::vec3(rotation * glm::vec4(center, 1.0f));
  lightSpace.x = std::floor(lightSpace.x / texel) * texel;
  lightSpace.y = std::floor(lightSpace.y / texel) * texel;
  center = glm::vec3(glm::inverse(rotation) * glm::vec4(lightSpace, 1.0f));

  const float back = radius + kCasterMargin;
  const glm::mat4 lightView = glm::lookAt(center - toward * back, center, upHint);
  const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  ShadowView out;
  out.viewProj = lightProj * lightView;
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  out.textureMatrix = toTexture * out.viewProj;
  out.texelSize = texel;
  return out;
}

}  // namespace platform
