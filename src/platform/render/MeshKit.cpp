#include "platform/render/MeshKit.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 256;
constexpr int kMaxRings = 128;
// Arc points closer to the axis than this (relative to the radius) lie on it:
// sin(π) is not quite zero in floats, and a pole must be exactly one point.
constexpr float kAxisSnap = 1e-5f;
// A full turn of the mesh: sphere-like shapes have no hard edges at all.
constexpr float kNoCrease = 180.0f;

int Segments(int n) { return std::clamp(n, kMinSegments, kMaxSegments); }
int Rings(int n, int least = 1) { return std::clamp(n, least, kMaxRings); }

// A stretch of profile whose normals are shared; its ends are hard edges.
using Run = std::vector<glm::vec2>;

// Outward normal of a profile segment walked with the solid on its left.
glm::vec2 SegmentNormal(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = glm::normalize(b - a);
  return {d.y, -d.x};
}

float TurnDegrees(glm::vec2 n0, glm::vec2 n1) {
  return glm::degrees(std::acos(std::clamp(glm::dot(n0, n1), -1.0f, 1.0f)));
}

// Arc of a circle in the profile plane; 0° is straight below the centre, 90° on its
// outer side, 180° straight above.
void AppendArc(Run& out, glm::vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k) / steps);
    glm::vec2 p = centre + radius * glm::vec2(std::sin(a), -std::cos(a));
    if (std::abs(p.x) < kAxisSnap * radius) p.x = 0.0f;
    out.push_back(p);
  }
}

std::vector<glm::vec2> RunNormals(const Run& run, float creaseDegrees, bool loop) {
  const size_t n = run.size();
  std::vector<glm::vec2> normals(n);
  for (size_t k = 0; k < n; ++k) {
    const bool end = k == 0 || k + 1 == n;
    glm::vec2 sum(0.0f);
    if (end && loop) {
      sum = SegmentNormal(run[n - 2], run[n - 1]) + SegmentNormal(run[0], run[1]);
    } else {
      if (k > 0) sum += SegmentNormal(run[k - 1], run[k]);
      if (k + 1 < n) sum += SegmentNormal(run[k], run[k + 1]);
      // On the axis the surface meets its own mirror image: round unless that turn is sharp.
      const glm::vec2 own = glm::normalize(sum);
      if (end && run[k].x == 0.0f && TurnDegrees(own, {-own.x, own.y}) < creaseDegrees) sum = {0.0f, own.y};
    }
    normals[k] = glm::normalize(sum);
  }
  return normals;
}

// Triangles over a block of `cols` x `rows` vertices laid out row by row from `first`,
// (i, j) to (i + 1, j + 1) counter-clockwise when i x j points outward. Cells that
// collapse to a line or a point (poles, zero rounding) drop their empty triangles.
void ConnectGrid(Mesh& m, uint32_t first, int cols, int rows) {
  auto tri = [&m](uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m.vertices;
    if (v[a] == v[b] || v[b] == v[c] || v[c] == v[a]) return;
    m.indices.insert(m.indices.end(), {a, b, c});
  };
  for (int j = 0; j + 1 < rows; ++j) {
    for (int i = 0; i + 1 < cols; ++i) {
      const uint32_t a = first + static_cast<uint32_t>(j * cols + i);
      const uint32_t b = a + 1, d = a + static_cast<uint32_t>(cols), c = d + 1;
      // A top edge shrunk to a point keeps column i's vertex, whose normal faces mid-cell.
      if (m.vertices[c] == m.vertices[d]) {
        tri(a, b, d);
      } else {
        tri(a, b, c);
        tri(a, c, d);
      }
    }
  }
}

// Revolves runs about +y. v runs along the whole profile, u around it; a vertex on
// the axis stands at mid-cell, so a pointed tip's normal faces its triangle.
Mesh Revolve(const std::vector<Run>& runs, int segments, float creaseDegrees, bool loop) {
  Mesh m;
  segments = Segments(segments);
  // Directions of the columns (the seam column repeats column 0 exactly, so the
  // surface closes) and of the mid-cells, where axis vertices stand.
  std::vector<glm::vec3> column, midCell;
  for (int j = 0; j <= segments; ++j) {
    const float phi = kTwoPi * static_cast<float>(j % segments) / segments;
    const float mid = kTwoPi * (static_cast<float>(j) + 0.5f) / segments;
    column.push_back({std::sin(phi), 0.0f, std::cos(phi)});
    midCell.push_back({std::sin(mid), 0.0f, std::cos(mid)});
  }
  float total = 0.0f;
  for (const Run& run : runs)
    for (size_t k = 1; k < run.size(); ++k) total += glm::distance(run[k - 1], run[k]);
  float travelled = 0.0f;
  for (const Run& run : runs) {
    const std::vector<glm::vec2> normals = RunNormals(run, creaseDegrees, loop);
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (size_t k = 0; k < run.size(); ++k) {
      if (k > 0) travelled += glm::distance(run[k - 1], run[k]);
      const glm::vec2 p = run[k], n = normals[k];
      const bool onAxis = p.x == 0.0f;
      const float v = total > 0.0f ? std::min(1.0f, travelled / total) : 0.0f;
      for (int j = 0; j <= segments; ++j) {
        const glm::vec3 radial = onAxis ? midCell[j] : column[j];
        m.vertices.push_back(radial * p.x + glm::vec3(0.0f, p.y, 0.0f));
        m.normals.push_back(radial * n.x + glm::vec3(0.0f, n.y, 0.0f));
        const float u = (static_cast<float>(j) + (onAxis ? 0.5f : 0.0f)) / segments;
        m.uvs.push_back({std::min(1.0f, u), v});
      }
    }
    ConnectGrid(m, first, segments + 1, static_cast<int>(run.size()));
  }
  return m;
}

struct SplitProfile {
  std::vector<Run> runs;
  bool loop = false;  // one smooth closed run
};

SplitProfile SplitAtCreases(std::span<const glm::vec2> profile, float creaseDegrees) {
  Run pts;
  for (const glm::vec2& p : profile)
    if (pts.empty() || p != pts.back()) pts.push_back(p);
  SplitProfile out;
  if (pts.size() < 2) return out;
  auto turnAt = [&pts](size_t prev, size_t k, size_t next) {
    return TurnDegrees(SegmentNormal(pts[prev], pts[k]), SegmentNormal(pts[k], pts[next]));
  };
  out.runs.push_back({pts[0]});
  for (size_t k = 1; k < pts.size(); ++k) {
    out.runs.back().push_back(pts[k]);
    if (k + 1 < pts.size() && turnAt(k - 1, k, k + 1) >= creaseDegrees) out.runs.push_back({pts[k]});
  }
  const bool closed = pts.size() > 3 && pts.front() == pts.back();
  if (closed && turnAt(pts.size() - 2, 0, 1) < creaseDegrees) {
    if (out.runs.size() == 1) {
      out.loop = true;
    } else {  // the join is smooth: the last run carries on into the first
      Run joined = std::move(out.runs.back());
      joined.insert(joined.end(), out.runs.front().begin() + 1, out.runs.front().end());
      out.runs.front() = std::move(joined);
      out.runs.pop_back();
    }
  }
  return out;
}

// Vertices no triangle uses (the spare seam copy of a pole) would only cost uploads.
void DropUnused(Mesh& m) {
  constexpr uint32_t kUnused = UINT32_MAX;
  const size_t n = m.vertices.size();
  std::vector<uint32_t> remap(n, kUnused);
  for (const uint32_t i : m.indices) remap[i] = 0;
  uint32_t kept = 0;
  for (uint32_t& r : remap)
    if (r != kUnused) r = kept++;
  if (kept == n) return;
  // Kept vertices only move down, so copying in place front to back is safe.
  auto compact = [&](auto& list) {
    if (list.size() != n) return;
    for (size_t v = 0; v < n; ++v)
      if (remap[v] != kUnused) list[remap[v]] = list[v];
    list.resize(kept);
  };
  compact(m.vertices);
  compact(m.normals);
  compact(m.uvs);
  compact(m.colors);
  for (BlendShape& shape : m.blendShapes) {
    compact(shape.deltaVertices);
    compact(shape.deltaNormals);
  }
  for (uint32_t& i : m.indices) i = remap[i];
}

Mesh Finish(Mesh m, const char* name, bool flat) {
  m.name = name;
  DropUnused(m);
  if (flat) MeshKit::Flatten(m);
  return m;
}

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  return len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

std::vector<glm::vec3> SmoothNormals(const Mesh& m) {
  std::vector<glm::vec3> sum(m.vertices.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // The unnormalised cross product weights each face by its area.
    const glm::vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  for (glm::vec3& n : sum) {
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return sum;
}

// The "Curl" shape: the layer wraps round a roll whose axis runs along z above the
// fixed edge, each point turning by its distance from that edge over the roll's radius.
BlendShape CurlShape(const Mesh& m, float radius, float curlDegrees) {
  const float bend = glm::radians(std::clamp(curlDegrees, 1.0f, 360.0f));
  const float roll = 2.0f * radius / bend;
  BlendShape curl{"Curl", {}, {}};
  curl.deltaVertices.reserve(m.vertices.size());
  curl.deltaNormals.reserve(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const glm::vec3 v = m.vertices[i], n = m.normals[i];
    const float theta = (v.x + radius) / roll;
    const float s = std::sin(theta), c = std::cos(theta);
    const glm::vec3 curled(-radius + (roll - v.y) * s, roll - (roll - v.y) * c, v.z);
    curl.deltaVertices.push_back(curled - v);
    curl.deltaNormals.push_back(glm::vec3(n.x * c - n.y * s, n.x * s + n.y * c, n.z) - n);
  }
  return curl;
}

}  // namespace

// --- shapes ------------------------------------------------------------------------

Mesh MeshKit::Cylinder(const CylinderParams& p) {
  std::vector<glm::vec2> profile;
  if (p.capBottom) profile.push_back({0.0f, 0.0f});
  profile.insert(profile.end(), {{p.radius, 0.0f}, {p.radius, p.height}});
  if (p.capTop) profile.push_back({0.0f, p.height});
  return Finish(Lathe(profile, p.segments), "Cylinder", p.flat);
}

Mesh MeshKit::Tube(const TubeParams& p) {
  const float inner = std::clamp(p.innerRadius, 0.0f, p.radius);
  const glm::vec2 profile[] = {
      {inner, 0.0f}, {p.radius, 0.0f}, {p.radius, p.height}, {inner, p.height}, {inner, 0.0f}};
  return Finish(Lathe(profile, p.segments), "Tube", p.flat);
}

Mesh MeshKit::Cone(const ConeParams& p) {
  const float top = std::max(p.topRadius, 0.0f);
  std::vector<glm::vec2> profile;
  if (p.capBottom) profile.push_back({0.0f, 0.0f});
  profile.insert(profile.end(), {{p.radius, 0.0f}, {top, p.height}});
  if (p.capTop && top > 0.0f) profile.push_back({0.0f, p.height});
  return Finish(Lathe(profile, p.segments), top > 0.0f ? "Frustum" : "Cone", p.flat);
}

Mesh MeshKit::Sphere(const SphereParams& p) {
  Run profile;
  AppendArc(profile, {0.0f, 0.0f}, p.radius, 0.0f, 180.0f, Rings(p.rings, 2));
  return Finish(Lathe(profile, p.segments, kNoCrease), "Sphere", p.flat);
}

Mesh MeshKit::Dome(const DomeParams& p) {
  const float angle = std::clamp(p.angleDegrees, 1.0f, 180.0f);
  const float centreY = -p.radius * std::cos(glm::radians(angle));
  Run arc;
  AppendArc(arc, {0.0f, centreY}, p.radius, 180.0f - angle, 180.0f, Rings(p.rings));
  arc.front().y = 0.0f;
  std::vector<Run> runs;
  if (p.base && arc.front().x > 0.0f) runs.push_back({{0.0f, 0.0f}, arc.front()});
  runs.push_back(std::move(arc));
  return Finish(Revolve(runs, p.segments, kNoCrease, false), "Dome", p.flat);
}

Mesh MeshKit::Hemisphere(float radius, int segments, int rings, bool flat) {
  Mesh m = Dome({.radius = radius, .angleDegrees = 90.0f, .segments = segments, .rings = rings, .flat = flat});
  m.name = "Hemisphere";
  return m;
}

Mesh MeshKit::Capsule(const CapsuleParams& p) {
  const float height = std::max(p.height, 2.0f * p.radius);
  const int rings = Rings(p.rings);
  Run profile;
  AppendArc(profile, {0.0f, p.radius}, p.radius, 0.0f, 90.0f, rings);
  AppendArc(profile, {0.0f, height - p.radius}, p.radius, 90.0f, 180.0f, rings);
  return Finish(Lathe(profile, p.segments, kNoCrease), "Capsule", p.flat);
}

Mesh MeshKit::Box(const glm::vec3& size) {
  Mesh m = RoundedBox({.size = size, .radius = 0.0f, .segments = 0});
  m.name = "Box";
  return m;
}

// Six face grids, pushed out from an inner box by the rounding radius. Each face
// carries half of every rounded edge (45°), in steps of equal angle.
Mesh MeshKit::RoundedBox(const RoundedBoxParams& p) {
  const glm::vec3 half = p.size * 0.5f;
  const float radius = std::clamp(p.radius, 0.0f, std::min({half.x, half.y, half.z}));
  const int band = radius > 0.0f ? Rings((p.segments + 1) / 2) : 0;
  const glm::vec3 inner = half - radius;
  auto coords = [&](int axis) {
    std::vector<float> c;
    for (int k = -band; k <= band; ++k) {
      const float side = k < 0 ? -1.0f : 1.0f;
      const int step = std::abs(k);
      const float spread = glm::quarter_pi<float>() * static_cast<float>(step) / static_cast<float>(band);
      const float at = step == band ? half[axis] : inner[axis] + radius * std::tan(spread);
      if (k == 0) {
        c.insert(c.end(), {-at, at});
      } else {
        c.push_back(side * at);
      }
    }
    return c;
  };
  Mesh m;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      // (ua, va) in this order make ua x va the outward normal.
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      if (sign < 0.0f) std::swap(ua, va);
      const std::vector<float> cu = coords(ua), cv = coords(va);
      glm::vec3 outward(0.0f);
      outward[axis] = sign;
      const auto first = static_cast<uint32_t>(m.vertices.size());
      for (const float v : cv) {
        for (const float u : cu) {
          glm::vec3 q(0.0f);
          q[axis] = sign * half[axis];
          q[ua] = u;
          q[va] = v;
          const glm::vec3 core = glm::clamp(q, -inner, inner);
          const float reach = glm::length(q - core);
          const glm::vec3 n = reach > 0.0f ? (q - core) / reach : outward;
          m.vertices.push_back(core + n * radius + glm::vec3(0.0f, half.y, 0.0f));
          m.normals.push_back(n);
          m.uvs.push_back({(u + half[ua]) / (2.0f * half[ua]), (v + half[va]) / (2.0f * half[va])});
        }
      }
      ConnectGrid(m, first, static_cast<int>(cu.size()), static_cast<int>(cv.size()));
    }
  }
  return Finish(std::move(m), "RoundedBox", p.flat);
}

Mesh MeshKit::Torus(const TorusParams& p) {
  Run profile;
  AppendArc(profile, {p.radius, 0.0f}, p.tubeRadius, 0.0f, 360.0f, Segments(p.rings));
  profile.back() = profile.front();
  return Finish(Lathe(profile, p.segments, kNoCrease), "Torus", p.flat);
}

Mesh MeshKit::Disc(const DiscParams& p) {
  const int rings = Rings(p.rings);
  std::vector<glm::vec2> profile;
  for (int k = 0; k <= rings; ++k) profile.push_back({p.radius * static_cast<float>(rings - k) / rings, 0.0f});
  return Finish(Lathe(profile, p.segments), "Disc", p.flat);
}

Mesh MeshKit::LayerDisc(const LayerDiscParams& p) {
  const int rings = Rings(p.rings);
  std::vector<glm::vec2> profile;
  for (int k = 0; k <= rings; ++k) profile.push_back({p.radius * static_cast<float>(k) / rings, 0.0f});
  for (int k = 0; k <= rings; ++k) profile.push_back({p.radius * static_cast<float>(rings - k) / rings, p.thickness});
  Mesh m = Lathe(profile, p.segments);
  m.blendShapes.push_back(CurlShape(m, p.radius, p.curlDegrees));
  return Finish(std::move(m), "LayerDisc", p.flat);
}

Mesh MeshKit::Plate(const PlateParams& p) {
  const float base = std::clamp(p.baseRadius, 0.0f, p.radius);
  const float t = p.thickness;
  // Underside out and up, then the top surface back in, parallel a thickness above it.
  const glm::vec2 profile[] = {{0.0f, 0.0f},           {base, 0.0f},    {p.radius, p.rimHeight},
                               {p.radius, p.rimHeight + t}, {base, t}, {0.0f, t}};
  return Finish(Lathe(profile, p.segments), "Plate", p.flat);
}

Mesh MeshKit::Lathe(std::span<const glm::vec2> profile, int segments, float creaseDegrees, bool flat) {
  const SplitProfile split = SplitAtCreases(profile, creaseDegrees);
  return Finish(Revolve(split.runs, segments, creaseDegrees, split.loop), "Lathe", flat);
}

// --- helpers -----------------------------------------------------------------------

Mesh MeshKit::Merge(std::span<const MeshPart> parts) {
  Mesh out;
  out.name = "Merged";
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    const size_t count = src.vertices.size();
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const glm::mat3 linear(part.transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const std::vector<glm::vec3> normals = src.normals.size() == count ? src.normals : SmoothNormals(src);
    for (size_t i = 0; i < count; ++i) {
      out.vertices.push_back(glm::vec3(part.transform * glm::vec4(src.vertices[i], 1.0f)));
      out.normals.push_back(glm::normalize(normalMatrix * normals[i]));
      out.uvs.push_back(src.uvs.size() == count ? src.uvs[i] : glm::vec2(0.0f));
      out.colors.push_back(part.color * (src.colors.size() == count ? src.colors[i] : glm::vec4(1.0f)));
    }
    // A mirror turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
      const uint32_t a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
      out.indices.insert(out.indices.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
    for (const BlendShape& shape : src.blendShapes) {
      if (shape.deltaVertices.size() != count) continue;
      auto it = std::find_if(out.blendShapes.begin(), out.blendShapes.end(),
                             [&shape](const BlendShape& s) { return s.name == shape.name; });
      if (it == out.blendShapes.end()) it = out.blendShapes.insert(out.blendShapes.end(), BlendShape{shape.name, {}, {}});
      it->deltaVertices.resize(base, glm::vec3(0.0f));
      for (size_t i = 0; i < count; ++i) it->deltaVertices.push_back(linear * shape.deltaVertices[i]);
      if (shape.deltaNormals.size() != count) continue;
      it->deltaNormals.resize(base, glm::vec3(0.0f));
      for (size_t i = 0; i < count; ++i) {
        const glm::vec3 moved = glm::normalize(normalMatrix * (normals[i] + shape.deltaNormals[i]));
        it->deltaNormals.push_back(moved - out.normals[base + i]);
      }
    }
  }
  for (BlendShape& shape : out.blendShapes) {
    shape.deltaVertices.resize(out.vertices.size(), glm::vec3(0.0f));
    if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(out.vertices.size(), glm::vec3(0.0f));
  }
  return out;
}

void MeshKit::Flatten(Mesh& m) {
  Mesh flat;
  flat.name = m.name;
  flat.revision = m.revision + 1;
  const bool hasUvs = m.uvs.size() == m.vertices.size();
  const bool hasColors = m.colors.size() == m.vertices.size();
  for (const BlendShape& shape : m.blendShapes) flat.blendShapes.push_back({shape.name, {}, {}});
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t corner[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    const glm::vec3 n = FaceNormal(m.vertices[corner[0]], m.vertices[corner[1]], m.vertices[corner[2]]);
    for (const uint32_t i : corner) {
      flat.indices.push_back(static_cast<uint32_t>(flat.vertices.size()));
      flat.vertices.push_back(m.vertices[i]);
      flat.normals.push_back(n);
      if (hasUvs) flat.uvs.push_back(m.uvs[i]);
      if (hasColors) flat.colors.push_back(m.colors[i]);
    }
    for (size_t s = 0; s < m.blendShapes.size(); ++s) {
      const BlendShape& shape = m.blendShapes[s];
      glm::vec3 moved[3];
      for (int k = 0; k < 3; ++k) {
        flat.blendShapes[s].deltaVertices.push_back(shape.deltaVertices[corner[k]]);
        moved[k] = m.vertices[corner[k]] + shape.deltaVertices[corner[k]];
      }
      // The shaped face keeps its own face normal.
      if (shape.deltaNormals.empty()) continue;
      const glm::vec3 dn = FaceNormal(moved[0], moved[1], moved[2]) - n;
      flat.blendShapes[s].deltaNormals.insert(flat.blendShapes[s].deltaNormals.end(), {dn, dn, dn});
    }
  }
  m = std::move(flat);
}

void MeshKit::ComputeNormals(Mesh& mesh) {
  mesh.normals = SmoothNormals(mesh);
  mesh.MarkChanged();
}

Bounds MeshKit::ComputeBounds(const Mesh& mesh) {
  if (mesh.vertices.empty()) return {};
  Bounds b{mesh.vertices.front(), mesh.vertices.front()};
  for (const glm::vec3& v : mesh.vertices) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

}  // namespace platform
