#pragma once
// Confections: the models of the cakes, their icing, their cream dollops and
// their decorations. Each stands on y = 0 with its axis along +y; `height` is
// where whatever comes next sits on it.
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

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
Shape Strawberry(float height);                     // whole, tip up, with its green calyx
Shape Candle(const glm::vec4& wax, const glm::vec4& stripe);  // striped, lit
Shape Meringue(const glm::vec4& colour);            // a piped kiss with a soft point
Shape ChocolateCurl();                              // a rolled shaving, lying
// A small heap of sugar strands of these colours scattered over a patch `spread`
// across; `seed` varies the scatter, so two heaps are never alike.
Shape Sprinkles(const std::vector<uint32_t>& colours, float spread, int strands, uint32_t seed);

// --- whole cakes: the bare sponge, vertex-coloured ------------------------------------------
// A round cake of equal tiers of these crumbs, the first at the foot; with `speckles`,
// sugar strands of those colours baked into its top.
Shape SpongeDrum(float radius, float height, const std::vector<glm::vec4>& tiers,
                 const std::vector<uint32_t>& speckles = {});
// The cap of a sphere of `sphereRadius` whose centre lies `centreBelow` under its base.
Shape SpongeDome(float sphereRadius, float centreBelow, const glm::vec4& crumb);
// A thin board under a cake.
Shape CakeBoard(float radius, const glm::vec4& colour);

// --- icing layers: smooth, finely divided so that a brush can bring them out bit by bit ------
// A drum's coat: the side and the top, open underneath; plain (the material's colour)
// or, with `bands`, coloured in soft rings from the foot up the side and in over the top.
platform::MeshPtr IcingCoat(float radius, float height, const std::vector<uint32_t>& bands = {});
// A dome's coat: the cap of SpongeDome's sphere, open underneath.
platform::MeshPtr IcingCap(float sphereRadius, float centreBelow);

// --- layers of a cut cake --------------------------------------------------------------------
// A sponge layer with the curl blend shape ("Curl", rolling up toward +x), vertex-coloured.
platform::MeshPtr CurlingLayer(float radius, float thickness, const glm::vec4& crumb);
// A dollop that looks right at the non-uniform scale it is piped to.
Shape PipedDollop(float radius, float height, const glm::vec3& pipedScale);

}  // namespace content
