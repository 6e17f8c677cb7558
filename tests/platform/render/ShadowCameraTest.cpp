// Where the sun's shadow map looks: all of the view's shadowed slice inside the
// map, off its ring of clear edge texels; a size that stays while the camera
// slides; square texels on a map no longer than the lighting asks.
#include "platform/render/ShadowCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace platform {
namespace {

CameraView Looking(glm::vec3 eye, float pitchDegrees, float yawDegrees, float aspect) {
  const float pitch = glm::radians(pitchDegrees), yaw = glm::radians(yawDegrees);
  CameraView v;
  v.eye = eye;
  v.forward = glm::normalize(glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)));
  v.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
  v.up = glm::cross(v.forward, v.right);
  v.fieldOfView = 60.0f;
  v.aspect = aspect;
  v.nearClip = 0.3f;
  v.farClip = 1000.0f;
  return v;
}

std::vector<glm::vec3> SliceCorners(const CameraView& v, float farD) {
  const float tanHalf = std::tan(glm::radians(v.fieldOfView) * 0.5f);
  std::vector<glm::vec3> out;
  for (float d : {v.nearClip, farD})
    for (float sy : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f})
        out.push_back(v.eye + v.forward * d + v.up * (sy * d * tanHalf) + v.right * (sx * d * tanHalf * v.aspect));
  return out;
}

struct FitCase {
  const char* name;
  CameraView view;
  glm::vec3 sun;
  int mapSize;
};

std::ostream& operator<<(std::ostream& os, const FitCase& c) { return os << c.name; }

class ShadowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShadowFit, TheWholeSliceLiesInsideTheMapOffItsEdgeTexels) {
  const FitCase& c = GetParam();
  Lighting lighting;
  lighting.sunDirection = c.sun;
  lighting.shadowMapSize = c.mapSize;
  const ShadowView s = ShadowCamera::Fit(c.view, lighting);

  // Square texels; the longer side is the asked size, its clear edge texels included.
  EXPECT_EQ(std::max(s.mapSize.x, s.mapSize.y), std::clamp(c.mapSize, 256, 4096));
  for (const glm::vec3& p : SliceCorners(c.view, std::min(c.view.farClip, lighting.shadowDistance))) {
    const glm::vec3 t = glm::vec3(s.textureMatrix * glm::vec4(p, 1.0f));
    const glm::vec2 texel = glm::vec2(t) * glm::vec2(s.mapSize);
    EXPECT_GE(texel.x, 1.0f - 1e-3f) << p.x << "," << p.y << "," << p.z;
    EXPECT_LE(texel.x, s.mapSize.x - 1.0f + 1e-3f);
    EXPECT_GE(texel.y, 1.0f - 1e-3f);
    EXPECT_LE(texel.y, s.mapSize.y - 1.0f + 1e-3f);
    // Casters up to the margin towards the sun still land in front of the near plane.
    const glm::vec3 caster = glm::vec3(s.textureMatrix * glm::vec4(p - glm::normalize(c.sun) * (ShadowCamera::kCasterMargin * 0.99f), 1.0f));
    EXPECT_GE(caster.z, 0.0f);
    EXPECT_LT(t.z, 1.0f);
  }
  // The texel's world size, across the map.
  const glm::vec3 a = glm::vec3(s.textureMatrix * glm::vec4(c.view.eye, 1.0f));
  const glm::mat4 inv = glm::inverse(s.textureMatrix);
  const glm::vec3 b = glm::vec3(inv * glm::vec4(a.x + 1.0f / s.mapSize.x, a.y, a.z, 1.0f));
  const glm::vec3 d = glm::vec3(inv * glm::vec4(a.x, a.y + 1.0f / s.mapSize.y, a.z, 1.0f));
  EXPECT_NEAR(glm::length(b - c.view.eye), s.texelSize, 1e-3f);
  EXPECT_NEAR(glm::length(d - c.view.eye), s.texelSize, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Views, ShadowFit,
                         ::testing::Values(FitCase{"ShopPortrait", Looking({0, 10, -9}, 36, 0, 0.5625f), {0.38f, -1, 0.52f}, 1024},
                                           FitCase{"Landscape", Looking({3, 6, 2}, 20, 40, 1.78f), {0.38f, -1, 0.52f}, 1024},
                                           FitCase{"StraightDownSun", Looking({0, 10, -9}, 36, 0, 0.5625f), {0, -1, 0}, 512},
                                           FitCase{"LowSunTinyMap", Looking({-5, 4, 1}, 10, -70, 0.75f), {1, -0.3f, 0.2f}, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowCamera, SlidingKeepsTheMapsSizeAndMovesItInWholeTexels) {
  Lighting lighting;
  const ShadowView start = ShadowCamera::Fit(Looking({0, 10, -9}, 36, 0, 0.5625f), lighting);
  for (float slide : {0.37f, 4.0f, 16.0f, -7.25f}) {
    const ShadowView moved = ShadowCamera::Fit(Looking({slide, 10, -9 + slide * 0.5f}, 36, 0, 0.5625f), lighting);
    EXPECT_EQ(moved.mapSize, start.mapSize) << slide;
    EXPECT_FLOAT_EQ(moved.texelSize, start.texelSize) << slide;
    // A fixed point of the world sits at the same place inside its texel.
    const glm::vec4 p(2.0f, 0.0f, 5.0f, 1.0f);
    const glm::vec2 a = glm::vec2(start.textureMatrix * p) * glm::vec2(start.mapSize);
    const glm::vec2 b = glm::vec2(moved.textureMatrix * p) * glm::vec2(moved.mapSize);
    const glm::vec2 shift = b - a;
    EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << slide;
    EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << slide;
  }
}

}  // namespace
}  // namespace platform
