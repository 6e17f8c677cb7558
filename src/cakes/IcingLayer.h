#pragma once
// IcingLayer: the upkeep of an iced cake's icing layer, the mesh that the brush
// brings into being. The layer starts collapsed onto its local origin; each brush
// hit draws the vertices near it a share of the way back to their true places.
// The cake keeps the arrays (its working and its true vertex positions, in the
// mesh's own space) and its own copy of the mesh; these calls work on them.
#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class MeshFilter;
struct Mesh;
}  // namespace platform

class IcingLayer {
 public:
  // Each brush hit moves a vertex within reach this share of its remaining way home.
  static constexpr float kRestoreShare = 0.2f;

  // The layer's own copy of its mesh (so that deforming it changes no other cake made
  // from the same template), with its vertex positions copied into `truth` and into
  // `working`. Null, with both arrays empty, when there is no layer or no mesh.
  static platform::Mesh* Take(platform::MeshFilter* layer, std::vector<glm::vec3>& truth,
                              std::vector<glm::vec3>& working);

  // Every working vertex to (0, 0, 0): the layer shows nothing.
  static void Collapse(std::vector<glm::vec3>& working);

  // Writes `working` into `mesh` as its vertex positions and marks it changed, once. No
  // allocation: the arrays have the mesh's own length. Nothing happens without a mesh.
  static void Write(platform::Mesh* mesh, const std::vector<glm::vec3>& working);

  // One brush hit at `hit` (world): every vertex whose true place, offset by the world
  // position of `layer`'s object (its turn and scale are not applied), lies within
  // `radius` of the hit moves kRestoreShare of the way from its working to its true place.
  // Nothing happens without a layer.
  static void Restore(std::vector<glm::vec3>& working, const std::vector<glm::vec3>& truth,
                      const platform::MeshFilter* layer, glm::vec3 hit, float radius);

  // The share of working vertices moved off (0, 0, 0), 0..1; 0 for an empty layer.
  static float Revealed(const std::vector<glm::vec3>& working);
};
