#pragma once
// ShadowProxy: what a mesh casts its shadow as — one eight-sided prism (between
// a box and a cylinder in outline) around each of its connected parts, so a
// merged table with its chairs casts a table top and four seats, not one block.
// Parts smaller than a share of the whole are left out (sprinkles, handles):
// under soft shadows nobody misses them. Every caster's prisms are copies of one
// unit prism, so the whole shadow pass is one instanced draw (two when some
// casters are mirrored).
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace platform {

class ShadowProxy {
 public:
  static constexpr int kMaxParts = 24;             // the largest parts are kept
  static constexpr float kMinPartShare = 0.08f;    // of the whole mesh's largest side

  // The unit prism: its outline fills the box from -0.5 to 0.5 on every axis.
  static Mesh UnitPrism();
  // Puts into `out` one matrix per connected part of `positions` / `indices`
  // (three per triangle), largest first: the unit prism placed around the part,
  // in the mesh's own space; nothing for an empty mesh. Reuses `out`'s memory
  // and its own, so a mesh changing every step does not allocate.
  static void Build(std::span<const glm::vec3> positions, std::span<const uint32_t> indices,
                    std::vector<glm::mat4>& out);
  // The unit prism placed around `box` (a flat box keeps a little thickness).
  static glm::mat4 Around(const Bounds& box);
};

}  // namespace platform
