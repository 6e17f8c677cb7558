#pragma once
// MarkerTrail: leaves a small dot where a moving object has been, so that the path
// it traced stays on screen after it has passed. Pure looks: it stays out of the
// state dump.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <memory>

namespace content {

class MarkerTrail : public platform::Component {
 public:
  const char* ClassName() const override { return "MarkerTrail"; }

  platform::Ref<platform::SceneObject> target;  // the object whose path is drawn
  float spacing = 0.04f;                        // world units between dots
  int maxDots = 3000;                           // the oldest dots make way for new ones after this
  float dotRadius = 0.015f;
  glm::vec4 colour{1.0f};

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::MeshPtr mesh_;
  platform::MaterialPtr material_;
  glm::vec3 last_{0.0f};
  bool started_ = false;
  int made_ = 0;
};

}  // namespace content
