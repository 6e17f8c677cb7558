/*
 * Builds the sweets and their parts as low-poly meshes out of MeshKit primitives. Most functions
 * gather pieces, each a mesh with a placement and a colour, and Model joins them into one mesh;
 * dollops and unbanded icing go through Plain instead and carry no colour of their own. The result
 * usually comes back as a Shape whose height and radius are worked out from the same constants as
 * the geometry, so a changed size must stay in step with both. Nothing is kept between calls, and
 * scatter comes from a seed, so equal arguments give equal models.
 */
#include "content/Confections.h"

#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/MeshKit.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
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
  // The profile starts on the axis and ends there too, which closes the swirl at both ends. With 3
  // ridges there are 6 steps, so 7 wall points and 9 points in all. ridges must be at least 1,
  // because the steps divide the loop index.
  std::vector<glm::vec2> profile{{0.0f, 0.0f}};
  const int steps = ridges * 2;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // Tapering towards a soft point; every other step sits in a groove.
    const float taper = radius * (1.0f - t * t * 0.85f);
    const float groove = (i % 2 == 1) ? ridgeDepth * radius : 0.0f;
    // The floor of 2% of the radius keeps a deep groove near the tip from crossing the axis. The
    // wall stops at 92% of the height, leaving the last 8% for the point.
    profile.push_back({std::max(0.02f * radius, taper - groove), height * t * 0.92f});
  }
  profile.push_back({0.0f, height});
  return profile;
}

// Icing is smooth cream, not facets: fine enough around for the brush's touch to
// show as a curve, and divided up the side and over the top so that it appears in
// patches where the brush has been (a few hundred vertices).
constexpr int kIcingSegments = 32;
// Five steps make six points up the wall; with two on the rounded edge and six across the top the
// coat's profile has 14 points, which around 32 segments comes to roughly 450 vertices.
constexpr int kIcingWallSteps = 5;
constexpr int kIcingTopSteps = 5;
constexpr int kIcingCapRings = 10;
constexpr float kIcingEdge = 0.04f;  // the rounding where the side turns over onto the top

// Positions of a small deterministic scatter, so the content is the same every start.
float Scatter(uint32_t& state) {
  // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
  // platform. The state is advanced in place, so each call yields the next number.
  state = state * 1664525u + 1013904223u;
  // Dropping the low 8 bits removes the least random part of such a generator and leaves 24 bits,
  // which a float holds exactly; the result is at least 0 and below 1.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

glm::vec4 Blend(const std::vector<uint32_t>& bands, float at) {
  // A single band has no neighbour to mix with, and size() - 2 below would wrap around to a huge
  // index.
  if (bands.size() == 1) return Rgb(bands[0]);
  const float x = std::clamp(at, 0.0f, 1.0f) * static_cast<float>(bands.size() - 1);
  // At the far end x equals the last index; holding i one lower keeps i + 1 in range, and the mix
  // factor of 1 then gives exactly the last band.
  const size_t i = std::min(static_cast<size_t>(x), bands.size() - 2);
  return glm::mix(Rgb(bands[i]), Rgb(bands[i + 1]), x - static_cast<float>(i));
}

}  // namespace

Shape Cupcake(const glm::vec4& liner, const glm::vec4& sponge) {
  constexpr float kLinerHeight = 0.3f, kLinerBottom = 0.22f, kLinerTop = 0.29f;
  constexpr float kDomeRadius = 0.31f, kDomeAngle = 68.0f;
  // Height of a cap cut at 68 degrees: 0.31 * (1 - 0.375), about 0.194. Its foot is 0.31 * sin 68,
  // about 0.287 wide from the axis, so it just fits inside the liner's 0.29 rim.
  const float domeHeight = kDomeRadius * (1.0f - std::cos(glm::radians(kDomeAngle)));
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cone({.radius = kLinerBottom, .topRadius = kLinerTop, .height = kLinerHeight,
                                   .segments = kSmallSegments, .flat = true}),
                    glm::mat4(1.0f), liner});
  pieces.push_back({MeshKit::Dome({.radius = kDomeRadius, .angleDegrees = kDomeAngle, .segments = kSmallSegments,
                                   .rings = 3, .flat = true}),
                    Place({0, kLinerHeight, 0}), sponge});
  // Only 80% of the dome counts as height, about 0.455 in all, so whatever sits on top sinks a
  // little into the curve instead of touching at one point.
  return {Model("Cupcake", pieces), kLinerHeight + domeHeight * 0.8f, kLinerTop};
}

Shape Macaron(const glm::vec4& shell, const glm::vec4& filling) {
  constexpr float kShellRadius = 0.25f, kShellSquash = 0.42f, kFilling = 0.06f;
  // The domes are squashed to 0.25 * 0.42 = 0.105 high, and this value places all three pieces:
  // two shells and the 0.06 filling add up to 0.27.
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
  // The filling disc runs from 0.15 to 0.17, so its surface stands 0.01 above the pastry's top
  // edge, and that surface is the height returned.
  pieces.push_back({MeshKit::Cylinder({.radius = kTop - kRim * 1.6f, .height = 0.02f, .segments = 14, .flat = true}),
                    Place({0, kHeight - 0.01f, 0}), filling});
  return {Model("Tartlet", pieces), kHeight + 0.01f, kTop + kRim * 0.5f};
}

Shape PetitFour(const glm::vec4& fondant, const glm::vec4& sponge) {
  constexpr float kSide = 0.36f, kSponge = 0.2f, kCoat = 0.1f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::RoundedBox({.size = {kSide, kSponge, kSide}, .radius = 0.03f, .flat = true}),
                    glm::mat4(1.0f), sponge});
  // The coat is 0.02 wider than the sponge and starts 0.02 below its top, so it overlaps like
  // poured icing and no gap shows. The overlap is taken off the returned height: 0.2 + 0.1 - 0.02
  // = 0.28.
  pieces.push_back({MeshKit::RoundedBox({.size = {kSide + 0.02f, kCoat, kSide + 0.02f}, .radius = 0.04f, .flat = true}),
                    Place({0, kSponge - 0.02f, 0}), fondant});
  // A square's corner lies about 0.707 of its side from the middle, so 0.7 of the side gives a
  // radius that nearly reaches the corners.
  return {Model("PetitFour", pieces), kSponge + kCoat - 0.02f, kSide * 0.7f};
}

Shape MiniBundt(const glm::vec4& crumb, const glm::vec4& glaze) {
  constexpr float kRadius = 0.3f, kHeight = 0.26f;
  // A fluted ring: outer wall up, over the top, down into the hole.
  const std::vector<glm::vec2> profile{{0.09f, 0.0f}, {kRadius, 0.0f},  {kRadius, kHeight * 0.5f},
                                       {kRadius * 0.8f, kHeight}, {0.13f, kHeight}, {0.09f, kHeight * 0.6f},
                                       {0.09f, 0.0f}};
  // The profile ends on the point it began with and never touches the axis, so turning it gives a
  // closed ring with a hole through it.
  platform::Mesh ring = MeshKit::Lathe(profile, 8, 30.0f, true);
  std::vector<Piece> pieces;
  pieces.push_back({ring, glm::mat4(1.0f), crumb});
  pieces.push_back({MeshKit::Torus({.radius = kRadius * 0.6f, .tubeRadius = 0.06f, .segments = 8, .rings = 4,
                                    .flat = true}),
                    Place({0, kHeight, 0}, {1, 0.5f, 1}), glaze});
  // The height lies below the ring's 0.26 top, at 0.208, so a dollop settles into the hole instead
  // of hovering over it.
  return {Model("MiniBundt", pieces), kHeight * 0.8f, kRadius};
}

Shape SwirlDollop(float radius) {
  // The mesh is made smaller by the piping scale, while the returned sizes are those after piping.
  // For radius 0.3 the mesh is 0.2 wide from its axis and 0.24 high, and the Shape reports 0.3 and
  // 0.36.
  const float r = radius / kPipedScale;
  const float h = radius * 1.2f / kPipedScale;
  return {Plain("SwirlDollop", MeshKit::Lathe(SwirlProfile(r, h, 3, 0.18f), kSmallSegments, 30.0f, true)),
          h * kPipedScale, radius};
}

// Sized like SwirlDollop, but only 0.8 of the radius high, with two ridges and deeper grooves,
// which gives the flatter shape.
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
  // The stalk starts at 0.12, inside the fruit whose top is at 0.15, so its tilted foot stays
  // hidden. It is left out of the returned height.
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
  // The negative y scale turns this cone over, so the green hangs 0.03 below y = 0 and sinks into
  // whatever the berry stands on.
  pieces.push_back({MeshKit::Cone({.radius = 0.06f, .height = 0.03f, .segments = 5, .flat = true}),
                    Place({0, 0, 0}, {1, -1, 1}), Rgb(palette::kStem)});
  return {Model("Strawberry", pieces), 0.16f, 0.08f};
}

Shape SugarStar(const glm::vec4& colour) {
  // Two four-sided pyramids back to back: a faceted sugar crystal.
  std::vector<Piece> pieces;
  // Four segments and two rings leave just two poles and a square of corners between them, which
  // makes the pyramids.
  pieces.push_back({MeshKit::Sphere({.radius = 0.07f, .segments = 4, .rings = 2, .flat = true}),
                    Place({0, 0.07f, 0}, {1, 1.3f, 1}), colour});
  return {Model("SugarStar", pieces), 0.18f, 0.07f};
}

Shape MintLeaf() {
  std::vector<Piece> pieces;
  // One leaf mesh serves both sides; the opposite signs of offset and turns below make the pair
  // mirror images that overlap in the middle.
  const platform::Mesh leaf = MeshKit::Sphere({.radius = 0.08f, .segments = 6, .rings = 3, .flat = true});
  pieces.push_back({leaf, Place({0.05f, 0.03f, 0}, {1.2f, 0.25f, 0.55f}, {0, 25, 15}), Rgb(palette::kMint)});
  pieces.push_back({leaf, Place({-0.05f, 0.03f, 0}, {1.2f, 0.25f, 0.55f}, {0, -25, -15}), Rgb(palette::kMint)});
  return {Model("MintLeaf", pieces), 0.06f, 0.1f};
}

Shape Strawberry(float height) {
  // Round shoulders narrowing to a soft tip, standing on its hull.
  const float h = height, r = height * 0.42f;
  const std::vector<glm::vec2> berry{{0.0f, 0.0f},     {r * 0.75f, 0.04f * h}, {r, 0.28f * h},
                                     {r * 0.88f, 0.55f * h}, {r * 0.45f, 0.85f * h}, {0.0f, h}};
  std::vector<Piece> pieces;
  // The berry is lifted by 0.08 of its height to make room for the hull, whose downward tip ends
  // at y = 0. That lift is why the returned height is 1.08 times the argument.
  pieces.push_back({MeshKit::Lathe(berry, 8, 30.0f, true), Place({0, height * 0.08f, 0}), Rgb(palette::kStrawberry)});
  // The hull: a flat green star under the berry.
  pieces.push_back({MeshKit::Cone({.radius = height * 0.45f, .height = height * 0.12f, .segments = 5, .flat = true}),
                    Place({0, height * 0.12f, 0}, {1, -1, 1}), Rgb(palette::kStem)});
  return {Model("Strawberry", pieces), height * 1.08f, r};
}

Shape Candle(const glm::vec4& wax, const glm::vec4& stripe) {
  constexpr float kRadius = 0.03f, kHeight = 0.3f, kStripe = 0.05f;
  std::vector<Piece> pieces;
  const platform::Mesh band = MeshKit::Cylinder({.radius = kRadius, .height = kStripe, .segments = 6, .flat = true});
  // Stacks six bands of 0.05, wax first and stripe last. The small margin stops float rounding
  // from adding a seventh band at the very top.
  for (int i = 0; i * kStripe < kHeight - 1e-4f; ++i)
    pieces.push_back({band, Place({0, kStripe * static_cast<float>(i), 0}), i % 2 ? stripe : wax});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.006f, .height = 0.04f, .segments = 3, .flat = true}),
                    Place({0, kHeight, 0}), Rgb(palette::kInk)});
  // The flame: a drop of light, pointed upwards.
  pieces.push_back({MeshKit::Sphere({.radius = 0.035f, .segments = 6, .rings = 3, .flat = true}),
                    Place({0, kHeight + 0.07f, 0}, {1, 1.7f, 1}), Rgb(palette::kSparkle)});
  pieces.push_back({MeshKit::Sphere({.radius = 0.018f, .segments = 5, .rings = 3, .flat = true}),
                    Place({0, kHeight + 0.06f, 0}, {1, 1.5f, 1}), Rgb(palette::kSparkleLight)});
  // The flame is centred at 0.37 and reaches 0.035 * 1.7, about 0.06, above that, so the height of
  // 0.43 takes in the tip of the flame.
  return {Model("Candle", pieces), kHeight + 0.13f, kRadius};
}

Shape Meringue(const glm::vec4& colour) {
  constexpr float kRadius = 0.09f, kHeight = 0.15f;
  std::vector<Piece> pieces;
  // Unlike the dollops, this swirl is not divided by kPipedScale: it is a decoration, built at its
  // returned size.
  pieces.push_back({MeshKit::Lathe(SwirlProfile(kRadius, kHeight, 3, 0.2f), 8, 30.0f, true), glm::mat4(1.0f), colour});
  return {Model("Meringue", pieces), kHeight, kRadius};
}

Shape ChocolateCurl() {
  std::vector<Piece> pieces;
  // Turning by -90 degrees lays the tube along +x. Starting at x = -0.1 centres its 0.2 length,
  // and lifting it by its outer radius rests it on y = 0.
  pieces.push_back({MeshKit::Tube({.radius = 0.035f, .innerRadius = 0.02f, .height = 0.2f, .segments = 6, .flat = true}),
                    Place({-0.1f, 0.035f, 0}, glm::vec3(1.0f), {0, 0, -90}), Rgb(palette::kChocolateDark)});
  return {Model("ChocolateCurl", pieces), 0.07f, 0.1f};
}

namespace {

// Sugar strands lying on a patch `spread` across, each turned its own way.
void ScatterStrands(std::vector<Piece>& pieces, const std::vector<uint32_t>& colours, float spread, int strands,
                    uint32_t seed, float height) {
  const platform::Mesh strand = MeshKit::Capsule({.radius = 0.012f, .height = 0.065f, .segments = 4, .rings = 1,
                                                  .flat = true});
  // Each strand draws three numbers in a fixed order: angle, reach, turn. Adding, dropping or
  // reordering a draw changes every pattern made from an existing seed.
  uint32_t state = seed;
  for (int i = 0; i < strands; ++i) {
    const float angle = Scatter(state) * glm::two_pi<float>();
    // Without the square root the strands would crowd the middle. A draw of 0.25 lands at half the
    // radius, so a quarter of the strands fall in the inner quarter of the area.
    const float reach = std::sqrt(Scatter(state)) * spread * 0.5f;  // even over the patch
    const glm::vec3 at{reach * std::sin(angle), height + 0.012f, reach * std::cos(angle)};
    // The 90 degrees lay the capsule flat. Half a turn about y covers every direction, since a
    // strand looks the same from either end.
    const glm::vec3 turn{0.0f, Scatter(state) * 180.0f, 90.0f};
    // Colours are dealt in rotation, so with three of them strand 3 takes the first again. The
    // list must not be empty when there are strands to place.
    pieces.push_back({strand, Place(at, glm::vec3(1.0f), turn), Rgb(colours[static_cast<size_t>(i) % colours.size()])});
  }
}

}  // namespace

Shape Sprinkles(const std::vector<uint32_t>& colours, float spread, int strands, uint32_t seed) {
  std::vector<Piece> pieces;
  ScatterStrands(pieces, colours, spread, strands, seed, 0.0f);
  return {Model("Sprinkles", pieces), 0.03f, spread * 0.5f};
}

Shape SpongeDrum(float radius, float height, const std::vector<glm::vec4>& tiers,
                 const std::vector<uint32_t>& speckles) {
  std::vector<Piece> pieces;
  // Tiers share the height equally: 0.6 over three gives 0.2 each, at 0, 0.2 and 0.4. The minimum
  // of 1 avoids dividing by zero when there are no tiers, in which case no body or crust is made.
  const float tier = height / static_cast<float>(std::max<size_t>(tiers.size(), 1));
  for (size_t i = 0; i < tiers.size(); ++i)
    pieces.push_back({MeshKit::Cylinder({.radius = radius, .height = tier, .segments = 20, .flat = true}),
                      Place({0, tier * static_cast<float>(i), 0}), tiers[i]});
  // A golden crust under the crumb, where the tin baked it.
  if (!tiers.empty())
    pieces.push_back({MeshKit::Cylinder({.radius = radius + 0.005f, .height = 0.04f, .segments = 20, .flat = true}),
                      glm::mat4(1.0f), tiers[0] * glm::vec4(0.88f, 0.8f, 0.72f, 1.0f)});
  // Baked-in sugar strands on the top, low enough to vanish under an icing coat.
  if (!speckles.empty()) ScatterStrands(pieces, speckles, radius * 1.7f, 40, 97u, height - 0.014f);
  return {Model("SpongeDrum", pieces), height, radius};
}

Shape SpongeDome(float sphereRadius, float centreBelow, const glm::vec4& crumb) {
  // The cap's half angle follows from the sphere: radius 0.5 with its centre 0.3 below gives acos
  // 0.6, about 53 degrees, a foot radius of 0.4 and a height of 0.2. centreBelow must not exceed
  // sphereRadius, or acos and the square root have no result.
  const float angle = glm::degrees(std::acos(centreBelow / sphereRadius));
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Dome({.radius = sphereRadius, .angleDegrees = angle, .segments = 18, .rings = 5,
                                   .flat = true}),
                    glm::mat4(1.0f), crumb});
  const float footRadius = std::sqrt(sphereRadius * sphereRadius - centreBelow * centreBelow);
  return {Model("SpongeDome", pieces), sphereRadius - centreBelow, footRadius};
}

Shape CakeBoard(float radius, const glm::vec4& colour) {
  constexpr float kThickness = 0.03f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cylinder({.radius = radius, .height = kThickness, .segments = 20, .flat = true}),
                    glm::mat4(1.0f), colour});
  return {Model("CakeBoard", pieces), kThickness, radius};
}

platform::MeshPtr IcingCoat(float radius, float height, const std::vector<uint32_t>& bands) {
  // Up the side, round the edge, in over the top: the solid on the left.
  std::vector<glm::vec2> profile;
  // The wall stops short to leave room for the rounding, so both height and radius must be larger
  // than kIcingEdge.
  const float wall = height - kIcingEdge;
  for (int i = 0; i <= kIcingWallSteps; ++i)
    profile.push_back({radius, wall * static_cast<float>(i) / kIcingWallSteps});
  // Only the points at 30 and 60 degrees are added here. The 0 and 90 degree ends are the last
  // wall point and the first top point, and repeating them would make faces of no area.
  for (int i = 1; i < 3; ++i) {
    const float a = glm::half_pi<float>() * static_cast<float>(i) / 3.0f;
    profile.push_back({radius - kIcingEdge + kIcingEdge * std::cos(a), wall + kIcingEdge * std::sin(a)});
  }
  const float top = radius - kIcingEdge;
  for (int i = 0; i <= kIcingTopSteps; ++i)
    profile.push_back({top * static_cast<float>(kIcingTopSteps - i) / kIcingTopSteps, height});
  platform::Mesh coat = MeshKit::Lathe(profile, kIcingSegments, 60.0f);
  if (bands.empty()) return Plain("IcingCoat", std::move(coat));
  // Rings by the way along the coat from its foot: up the side, then in to the middle.
  coat.colors.resize(coat.vertices.size());
  for (size_t i = 0; i < coat.vertices.size(); ++i) {
    const glm::vec3& v = coat.vertices[i];
    // Height climbed plus distance moved in from the side: 0 at the foot, height + radius at the
    // centre. With radius 0.5 and height 0.3, a point on top 0.25 from the axis gives 0.55 / 0.8,
    // about 0.69.
    const float along = v.y + (radius - std::sqrt(v.x * v.x + v.z * v.z));
    coat.colors[i] = Blend(bands, along / (height + radius));
  }
  coat.name = "BandedIcingCoat";
  return std::make_shared<platform::Mesh>(std::move(coat));
}

platform::MeshPtr IcingCap(float sphereRadius, float centreBelow) {
  // The angle is found as in SpongeDome, so the same two arguments must go to both for the coat to
  // lie on its sponge.
  const float angle = glm::degrees(std::acos(centreBelow / sphereRadius));
  return Plain("IcingCap", MeshKit::Dome({.radius = sphereRadius, .angleDegrees = angle, .segments = kIcingSegments,
                                          .rings = kIcingCapRings, .base = false}));
}

platform::MeshPtr CurlingLayer(float radius, float thickness, const glm::vec4& crumb) {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::LayerDisc({.radius = radius, .thickness = thickness, .segments = 20, .rings = 6}),
                    glm::mat4(1.0f), crumb});
  return Model("CurlingLayer", pieces);
}

// Undoes the piping scale separately for width and height: radius 0.3 and height 0.2 at scale
// (1.5, 0.5, 1.5) give a mesh of 0.2 and 0.4. Only x and y are read, so z should equal x, and
// neither may be zero.
Shape PipedDollop(float radius, float height, const glm::vec3& pipedScale) {
  return {Plain("PipedDollop", MeshKit::Lathe(SwirlProfile(radius / pipedScale.x, height / pipedScale.y, 3, 0.18f),
                                              kSmallSegments, 30.0f, true)),
          height, radius};
}

}  // namespace content
