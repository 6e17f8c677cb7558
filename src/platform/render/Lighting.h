#pragma once
// Lighting: the one sun and the soft sky light of the scene, and its shadows.
// The defaults give the shop's warm pastel look: a cream sun from above and
// behind the viewer's left shoulder, a cool-white sky, a warm bounce from below.
#include <glm/glm.hpp>

namespace platform {

struct Lighting {
  glm::vec3 sunDirection{0.38f, -1.0f, 0.52f};  // the way the light travels (world; any length)
  glm::vec3 sunColor{0.50f, 0.46f, 0.40f};      // added on a face turned to the sun, RGB 0..1+
  glm::vec3 skyColor{0.66f, 0.65f, 0.68f};      // ambient on faces turned up
  glm::vec3 groundColor{0.56f, 0.50f, 0.47f};   // ambient on faces turned down
  bool shadows = true;
  float shadowStrength = 0.65f;   // share of the sunlight a shadow takes away, 0..1
  float shadowDistance = 40.0f;   // world units from the camera that receive shadows
  int shadowMapSize = 1024;       // texels per side, 256..4096
};

}  // namespace platform
