#include "platform/render/ShadowCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

ShadowView ShadowCamera::Fit(const CameraView& view, const Lighting& lighting) {
  // The slice of the view frustum that gets shadows.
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

  const glm::vec3 toward = glm::length(lighting.sunDirection) > 0.0f ? glm::normalize(lighting.sunDirection)
                                                                     : glm::vec3(0, -1, 0);
  const glm::vec3 upHint = std::fabs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), toward, upHint);

  // The slice's outline across the light and its depth along it.
  glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const glm::vec3& c : corners) {
    const glm::vec3 l = glm::vec3(rotation * glm::vec4(c, 1.0f));
    low = glm::min(low, l);
    high = glm::max(high, l);
  }
  // Whole units, so the texels keep their world size while the camera only slides.
  const glm::vec2 half = glm::ceil((glm::vec2(high) - glm::vec2(low)) * 0.5f);
  const float depthHalf = std::ceil((high.z - low.z) * 0.5f);
  // The longer side is the asked size, less the clear texel at each end.
  const int longest = std::clamp(lighting.shadowMapSize, 256, 4096) - 2;
  const float texel = 2.0f * std::max(half.x, half.y) / static_cast<float>(longest);
  const glm::ivec2 mapSize(std::max(1, static_cast<int>(std::ceil(2.0f * half.x / texel))),
                           std::max(1, static_cast<int>(std::ceil(2.0f * half.y / texel))));
  const glm::vec2 extent = glm::vec2(mapSize) * (texel * 0.5f);  // whole texels each way

  // Moves the centre in whole texels across the light's view.
  glm::vec3 lightSpace = (low + high) * 0.5f;
  lightSpace.x = std::floor(lightSpace.x / texel) * texel;
  lightSpace.y = std::floor(lightSpace.y / texel) * texel;
  const glm::vec3 center = glm::vec3(glm::inverse(rotation) * glm::vec4(lightSpace, 1.0f));

  const float back = depthHalf + kCasterMargin;
  const glm::mat4 lightView = glm::lookAt(center - toward * back, center, upHint);
  // Centring moved the box by under a texel: one texel more each way keeps the slice inside.
  const glm::mat4 lightProj = glm::ortho(-extent.x - texel, extent.x + texel, -extent.y - texel, extent.y + texel, 0.0f,
                                         back + depthHalf);
  ShadowView out;
  out.viewProj = lightProj * lightView;
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  out.textureMatrix = toTexture * out.viewProj;
  out.texelSize = texel;
  out.mapSize = mapSize + 2;
  return out;
}

}  // namespace platform
