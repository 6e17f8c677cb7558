#include "content/MarkerTrail.h"

#include "content/Models.h"

#include "platform/render/MeshKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>

#include <string>

namespace content {

namespace {
constexpr int kDotSegments = 6;  // a dot this small shows no facets
constexpr int kDotRings = 4;
}  // namespace

void MarkerTrail::Awake() {
  platform::SphereParams dot;
  dot.radius = dotRadius;
  dot.segments = kDotSegments;
  dot.rings = kDotRings;
  mesh_ = Plain("TrailDot", platform::MeshKit::Sphere(dot));
  material_ = ColourMaterial("Trail", colour);
}

void MarkerTrail::LateUpdate() {
  if (!target) return;
  const glm::vec3 at = target->transform().position();
  // The first dot waits for the target to move: where it stood is not yet its path.
  if (!started_) {
    last_ = at;
    started_ = true;
    return;
  }
  if (glm::distance(at, last_) < spacing) return;
  last_ = at;

  platform::SceneObject* dot = nullptr;
  if (made_ < maxDots) {
    dot = AddMesh(world(), "Dot" + std::to_string(made_), &gameObject(), mesh_, material_);
  } else {
    dot = gameObject().GetChild(static_cast<size_t>(made_ % maxDots));  // the oldest
  }
  dot->transform().SetPosition(at);
  ++made_;
}

}  // namespace content
