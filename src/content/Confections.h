#pragma once
// Confections: the models of the small cakes, their cream dollops and their
// decorations. Each stands on y = 0 with its axis along +y; `height` is where
// whatever comes next sits on it.
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

namespace content {

struct Shape {
  platform::MeshPtr mesh;
  float height = 0.0f;  // world units: the top, where a dollop or a decoration sits
  float radius = 0.0f;  // world units: the widest part
};

// --- small cakes: vertex-coloured models ----------------------------------------------------
Shape Cupcake(const glm::vec4& liner, const glm::vec4& sponge);
Shape Macaron(const glm::vec4& shell, const glm::vec4& filling);
Shape Tartlet(const glm::vec4& pastry, const glm::vec4& filling);
Shape PetitFour(const glm::vec4& fondant, const glm::vec4& sponge);
Shape MiniBundt(const glm::vec4& crumb, const glm::vec4& glaze);

// --- cream dollops: plain meshes, coloured by the kind's icing material ------------------------
// Sized for the scale they are piped to, so they look right once piped.
constexpr float kPipedScale = 1.5f;
Shape SwirlDollop(float radius);    // a soft-serve swirl, as tall as it is wide
Shape RosetteDollop(float radius);  // a low star-tipped rosette

// --- decorations: vertex-coloured models --------------------------------------------------------
Shape Cherry();
Shape Berry(const glm::vec4& colour, float radius);
Shape StrawberryHalf();
Shape SugarStar(const glm::vec4& colour);
Shape MintLeaf();

}  // namespace content
