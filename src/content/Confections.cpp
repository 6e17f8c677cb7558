#include "content/Confections.h"

#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/MeshKit.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace content {

using platform::MeshKit;

namespace {

// Few sides: the faceted low-poly look, and cheap to draw by the dozen.
constexpr int kSmallSegments = 10;
constexpr int kRoundSegments = 12;

// A lathe profile from the axis at the bottom, out and up a wall, back to the axis at
// the top, with `ridges` bumps on the way up (a piped swirl).
std::vector<glm::vec2> SwirlProfile(float radius, float height, int ridges, float ridgeDepth) {
  std::vector<glm::vec2> profile{{0.0f, 0.0f}};
  const int steps = ridges * 2;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // Tapering towards a soft point; every other step sits in a groove.
    const float taper = radius * (1.0f - t * t * 0.85f);
    const float groove = (i % 2 == 1) ? ridgeDepth * radius : 0.0f;
    profile.push_back({std::max(0.02f * radius, taper - groove), height * t * 0.92f});
  }
  profile.push_back({0.0f, height});
  return profile;
}

}  // namespace

Shape Cupcake(const glm::vec4& liner, const glm::vec4& sponge) {
  constexpr float kLinerHeight = 0.3f, kLinerBottom = 0.22f, kLinerTop = 0.29f;
  constexpr float kDomeRadius = 0.31f, kDomeAngle = 68.0f;
  const float domeHeight = kDomeRadius * (1.0f - std::cos(glm::radians(kDomeAngle)));
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cone({.radius = kLinerBottom, .topRadius = kLinerTop, .height = kLinerHeight,
                                   .segments = kSmallSegments, .flat = true}),
                    glm::mat4(1.0f), liner});
  pieces.push_back({MeshKit::Dome({.radius = kDomeRadius, .angleDegrees = kDomeAngle, .segments = kSmallSegments,
                                   .rings = 3, .flat = true}),
                    Place({0, kLinerHeight, 0}), sponge});
  return {Model("Cupcake", pieces), kLinerHeight + domeHeight * 0.8f, kLinerTop};
}

Shape Macaron(const glm::vec4& shell, const glm::vec4& filling) {
  constexpr float kShellRadius = 0.25f, kShellSquash = 0.42f, kFilling = 0.06f;
  const float shellHeight = kShellRadius * kShellSquash;
  const platform::Mesh dome = MeshKit::Dome({.radius = kShellRadius, .segments = kRoundSegments, .rings = 3, .flat = true});
  std::vector<Piece> pieces;
  // The lower shell is the upper one mirrored: flat side up under the filling.
  pieces.push_back({dome, Place({0, shellHeight, 0}, {1, -kShellSquash, 1}), shell});
  pieces.push_back({MeshKit::Cylinder({.radius = kShellRadius * 0.9f, .height = kFilling, .segments = kRoundSegments,
                                       .flat = true}),
                    Place({0, shellHeight, 0}), filling});
  pieces.push_back({dome, Place({0, shellHeight + kFilling, 0}, {1, kShellSquash, 1}), shell});
  return {Model("Macaron", pieces), shellHeight * 2 + kFilling, kShellRadius};
}

Shape Tartlet(const glm::vec4& pastry, const glm::vec4& filling) {
  constexpr float kBottom = 0.27f, kTop = 0.36f, kHeight = 0.16f, kRim = 0.04f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cone({.radius = kBottom, .topRadius = kTop, .height = kHeight, .segments = 14, .flat = true}),
                    glm::mat4(1.0f), pastry});
  // The crimped edge: a many-sided ring tinted a shade darker.
  pieces.push_back({MeshKit::Torus({.radius = kTop - kRim * 0.5f, .tubeRadius = kRim, .segments = 14, .rings = 4,
                                    .flat = true}),
                    Place({0, kHeight, 0}), pastry * glm::vec4(0.9f, 0.85f, 0.8f, 1.0f)});
  pieces.push_back({MeshKit::Cylinder({.radius = kTop - kRim * 1.6f, .height = 0.02f, .segments = 14, .flat = true}),
                    Place({0, kHeight - 0.01f, 0}), filling});
  return {Model("Tartlet", pieces), kHeight + 0.01f, kTop + kRim * 0.5f};
}

Shape PetitFour(const glm::vec4& fondant, const glm::vec4& sponge) {
  constexpr float kSide = 0.36f, kSponge = 0.2f, kCoat = 0.1f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::RoundedBox({.size = {kSide, kSponge, kSide}, .radius = 0.03f, .flat = true}),
                    glm::mat4(1.0f), sponge});
  pieces.push_back({MeshKit::RoundedBox({.size = {kSide + 0.02f, kCoat, kSide + 0.02f}, .radius = 0.04f, .flat = true}),
                    Place({0, kSponge - 0.02f, 0}), fondant});
  return {Model("PetitFour", pieces), kSponge + kCoat - 0.02f, kSide * 0.7f};
}

Shape MiniBundt(const glm::vec4& crumb, const glm::vec4& glaze) {
  constexpr float kRadius = 0.3f, kHeight = 0.26f;
  // A fluted ring: outer wall up, over the top, down into the hole.
  const std::vector<glm::vec2> profile{{0.09f, 0.0f}, {kRadius, 0.0f},  {kRadius, kHeight * 0.5f},
                                       {kRadius * 0.8f, kHeight}, {0.13f, kHeight}, {0.09f, kHeight * 0.6f},
                                       {0.09f, 0.0f}};
  platform::Mesh ring = MeshKit::Lathe(profile, 8, 30.0f, true);
  std::vector<Piece> pieces;
  pieces.push_back({ring, glm::mat4(1.0f), crumb});
  pieces.push_back({MeshKit::Torus({.radius = kRadius * 0.6f, .tubeRadius = 0.06f, .segments = 8, .rings = 4,
                                    .flat = true}),
                    Place({0, kHeight, 0}, {1, 0.5f, 1}), glaze});
  return {Model("MiniBundt", pieces), kHeight * 0.8f, kRadius};
}

Shape SwirlDollop(float radius) {
  const float r = radius / kPipedScale;
  const float h = radius * 1.2f / kPipedScale;
  return {Plain("SwirlDollop", MeshKit::Lathe(SwirlProfile(r, h, 3, 0.18f), kSmallSegments, 30.0f, true)),
          h * kPipedScale, radius};
}

Shape RosetteDollop(float radius) {
  const float r = radius / kPipedScale;
  const float h = radius * 0.8f / kPipedScale;
  return {Plain("RosetteDollop", MeshKit::Lathe(SwirlProfile(r, h, 2, 0.25f), 8, 30.0f, true)), h * kPipedScale,
          radius};
}

Shape Cherry() {
  constexpr float kRadius = 0.075f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Sphere({.radius = kRadius, .segments = 8, .rings = 5, .flat = true}),
                    Place({0, kRadius, 0}), Rgb(palette::kCherry)});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.012f, .height = 0.16f, .segments = 4, .flat = true}),
                    Place({0.02f, kRadius * 1.6f, 0}, glm::vec3(1.0f), {0, 0, -20}), Rgb(palette::kStem)});
  return {Model("Cherry", pieces), kRadius * 2, kRadius};
}

Shape Berry(const glm::vec4& colour, float radius) {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Sphere({.radius = radius, .segments = 7, .rings = 4, .flat = true}), Place({0, radius, 0}),
                    colour});
  return {Model("Berry", pieces), radius * 2, radius};
}

Shape StrawberryHalf() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cone({.radius = 0.08f, .height = 0.16f, .segments = 7, .flat = true}),
                    Place({0, 0, 0}, glm::vec3(1.0f), {0, 0, 0}), Rgb(palette::kStrawberry)});
  pieces.push_back({MeshKit::Cone({.radius = 0.06f, .height = 0.03f, .segments = 5, .flat = true}),
                    Place({0, 0, 0}, {1, -1, 1}), Rgb(palette::kStem)});
  return {Model("Strawberry", pieces), 0.16f, 0.08f};
}

Shape SugarStar(const glm::vec4& colour) {
  // Two four-sided pyramids back to back: a faceted sugar crystal.
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Sphere({.radius = 0.07f, .segments = 4, .rings = 2, .flat = true}),
                    Place({0, 0.07f, 0}, {1, 1.3f, 1}), colour});
  return {Model("SugarStar", pieces), 0.18f, 0.07f};
}

Shape MintLeaf() {
  std::vector<Piece> pieces;
  const platform::Mesh leaf = MeshKit::Sphere({.radius = 0.08f, .segments = 6, .rings = 3, .flat = true});
  pieces.push_back({leaf, Place({0.05f, 0.03f, 0}, {1.2f, 0.25f, 0.55f}, {0, 25, 15}), Rgb(palette::kMint)});
  pieces.push_back({leaf, Place({-0.05f, 0.03f, 0}, {1.2f, 0.25f, 0.55f}, {0, -25, -15}), Rgb(palette::kMint)});
  return {Model("MintLeaf", pieces), 0.06f, 0.1f};
}

}  // namespace content
