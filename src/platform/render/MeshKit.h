#pragma once
// MeshKit: the procedural low-poly shapes the shop is built from (cakes, plates,
// tables, chairs, characters), plus merging and normal/bounds helpers.
//
// Every shape:
//   - has outward unit normals and triangles counter-clockwise seen from outside
//     (cross(b - a, c - a) points out), uvs in [0, 1] and no colours;
//   - stands on y = 0 with its axis along +y, centred in x and z, unless its entry
//     says otherwise (the sphere and the torus are centred on the origin);
//   - revolves with angle φ about +y at (r sin φ, y, r cos φ), φ = 0 at +z, so the
//     u texture coordinate runs from +z towards +x;
//   - with `flat`, gives every triangle its own three vertices and its face normal:
//     the faceted low-poly look. Otherwise normals are smooth, split at hard edges.
// Sizes are world units, angles degrees. Counts are clamped to their limits.
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <span>

namespace platform {

struct CylinderParams {
  float radius = 0.5f;
  float height = 1.0f;  // from y = 0 to y = height
  int segments = 16;    // around the axis, 3..256
  bool capTop = true;
  bool capBottom = true;
  bool flat = false;
};

// A hollow cylinder: a ring wall with thickness, closed at both ends.
struct TubeParams {
  float radius = 0.5f;       // outer
  float innerRadius = 0.4f;  // 0..radius
  float height = 1.0f;       // from y = 0 to y = height
  int segments = 16;         // 3..256
  bool flat = false;
};

// Cone when topRadius is 0, otherwise a frustum (a cake tier).
struct ConeParams {
  float radius = 0.5f;     // at y = 0
  float topRadius = 0.0f;  // at y = height
  float height = 1.0f;
  int segments = 16;       // 3..256
  bool capTop = true;      // only when topRadius > 0
  bool capBottom = true;
  bool flat = false;
};

// Centred on the origin; poles on the y axis.
struct SphereParams {
  float radius = 0.5f;
  int segments = 16;  // around the axis, 3..256
  int rings = 8;      // pole to pole, 2..128
  bool flat = false;
};

// The top of a sphere cut off `angleDegrees` from its pole, standing on its cut
// (y = 0 up to y = radius (1 - cos angle)); 90 is the hemisphere.
struct DomeParams {
  float radius = 0.5f;          // of the sphere
  float angleDegrees = 90.0f;   // pole to cut, 1..180
  int segments = 16;            // 3..256
  int rings = 4;                // pole to cut, 1..128
  bool base = true;             // close the cut with a flat disc
  bool flat = false;
};

// Capsule standing on y = 0, total height `height` (at least 2 radius).
struct CapsuleParams {
  float radius = 0.25f;
  float height = 1.0f;
  int segments = 12;  // 3..256
  int rings = 3;      // per end cap, pole to equator, 1..128
  bool flat = false;
};

// Box with every edge rounded, standing on y = 0.
struct RoundedBoxParams {
  glm::vec3 size{1.0f};
  float radius = 0.1f;  // of the rounding, 0..half the smallest side
  int segments = 2;     // around each rounded edge (90°), rounded up to even, 2..256
  bool flat = false;
};

// Ring in the x-z plane centred on the origin, hole along y.
struct TorusParams {
  float radius = 0.5f;      // from the centre to the middle of the tube
  float tubeRadius = 0.15f;
  int segments = 16;        // around the ring, 3..256
  int rings = 8;            // around the tube, 3..256
  bool flat = false;
};

// One-sided disc at y = 0 facing +y.
struct DiscParams {
  float radius = 0.5f;
  int segments = 16;  // 3..256
  int rings = 1;      // concentric steps, 1..128
  bool flat = false;
};

// A thin slab, a cake layer, with the blend shape "Curl": at full weight the layer
// rolls up off the floor along +x, from its fixed edge at x = -radius to its
// curled edge at x = +radius, like a peeled slice rolling away.
struct LayerDiscParams {
  float radius = 0.5f;
  float thickness = 0.08f;      // from y = 0 up
  int segments = 16;            // 3..256; a multiple of 4 puts vertices on both edges
  int rings = 4;                // concentric steps on each face: the curl bends between them
  float curlDegrees = 270.0f;   // turn of the curled edge, 1..360; keep the roll wider
                                // than the layer: 2 radius / curl (radians) > thickness
  bool flat = false;
};

// Plate: a flat base disc and a raised lip, `thickness` thick everywhere.
struct PlateParams {
  float radius = 0.5f;        // outer edge of the lip
  float baseRadius = 0.35f;   // where the flat base turns into the lip
  float rimHeight = 0.06f;    // rise of the lip's underside from the floor
  float thickness = 0.02f;
  int segments = 24;          // 3..256
  bool flat = false;
};

// One part of a merged mesh: its mesh, placed by `transform`, tinted by `color`.
struct MeshPart {
  const Mesh* mesh = nullptr;  // skipped when null
  glm::mat4 transform{1.0f};   // from the part's space to the merged mesh's
  glm::vec4 color{1.0f};       // multiplies the part's own colours (white when it has none)
};

class MeshKit {
 public:
  static constexpr int kDefaultSegments = 16;
  // A profile turning by more than this is a hard edge; below, normals are shared.
  static constexpr float kDefaultCreaseDegrees = 30.0f;

  // --- shapes --------------------------------------------------------------------
  static Mesh Cylinder(const CylinderParams& params = {});
  static Mesh Tube(const TubeParams& params = {});
  static Mesh Cone(const ConeParams& params = {});
  static Mesh Sphere(const SphereParams& params = {});
  static Mesh Dome(const DomeParams& params = {});
  // Dome with angleDegrees = 90.
  static Mesh Hemisphere(float radius = 0.5f, int segments = kDefaultSegments, int rings = 4, bool flat = false);
  static Mesh Capsule(const CapsuleParams& params = {});
  // Sharp box of `size` standing on y = 0; four vertices per face.
  static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
  static Mesh RoundedBox(const RoundedBoxParams& params = {});
  static Mesh Torus(const TorusParams& params = {});
  static Mesh Disc(const DiscParams& params = {});
  static Mesh LayerDisc(const LayerDiscParams& params = {});
  static Mesh Plate(const PlateParams& params = {});

  // Revolves `profile`, points (radius >= 0, height), about +y in `segments` steps.
  // Walk the profile with the solid on its left (outer wall upwards, bottom outwards,
  // top inwards). Points on the axis close the surface; a profile whose last point is
  // its first is a closed loop. Turns sharper than `creaseDegrees` are hard edges;
  // at the axis the mirrored turn counts (a cone's tip stays pointed, a sphere's pole round).
  static Mesh Lathe(std::span<const glm::vec2> profile, int segments = kDefaultSegments,
                    float creaseDegrees = kDefaultCreaseDegrees, bool flat = false);

  // --- helpers -------------------------------------------------------------------
  // One mesh holding every part, each vertex coloured by its part (one draw item for
  // a multi-coloured object). Blend shapes merge by name, zero on parts without them.
  // Parts without normals get computed ones; a mirroring transform keeps triangles outward.
  static Mesh Merge(std::span<const MeshPart> parts);
  // Gives every triangle its own vertices and its face normal (blend shapes follow).
  static void Flatten(Mesh& mesh);
  // Smooth normals from the triangles, weighted by area; vertices not shared stay split.
  static void ComputeNormals(Mesh& mesh);
  // The box around every vertex; all zero for an empty mesh.
  static Bounds ComputeBounds(const Mesh& mesh);
};

}  // namespace platform
