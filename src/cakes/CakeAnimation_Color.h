#pragma once
// CakeAnimation_Color: the brush-iced cake whose icing changes colour while it is
// piped: the nozzle starts with IcingMaterial and takes the next colour of
// `materials` at fixed moments, so the drops lie in bands. Otherwise the
// brush-iced cake, with a few differences of placement and timing.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class CakePlate;

namespace platform {
class MeshFilter;
struct Mesh;
}  // namespace platform

class CakeAnimation_Color : public Animation_Base {
 public:
  const char* ClassName() const override { return "CakeAnimation_Color"; }
  void DumpState(nlohmann::json& out) const override;

  void StartAnimation(platform::SceneObject* plate) override;
  const char* SequenceStep() const override;
  float IcingRevealed() const override;

  platform::MaterialPtr IcingMaterial;                        // the colour piped now (replaced at each change); set in the scene
  uint32_t cakelayer = 0;                                     // layer mask the tools' rays may hit; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Fruits;   // decorations with AddDecorate; set in the scene
  std::vector<platform::MaterialPtr> materials;               // the colours that follow IcingMaterial, in order; set in the scene
  platform::Ref<platform::MeshFilter> fininalcake;            // the icing layer; set in the scene
  float radius = 0.0f;                                        // world units around a brush hit; set in the scene

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void PipeStep();   // state 1: one ray from the nozzle, one drop where it hits
  void BrushStep();  // state 2: one ray from the brush, the icing layer restored around the hit
  platform::Routine IchangeMateria();  // one link of the colour chain
  void Landing();
  void ChangeTools();
  void RotateBrush();
  void Finish();
  void HideMesh();
  void UpdateMesh();
  void MoveMentItem();
  std::vector<glm::vec3> GetCreamPath() const;
  std::vector<glm::vec3> GetBrushPath() const;

  platform::Ref<platform::SceneObject> Cream;
  platform::Ref<platform::SceneObject> Brush;
  platform::Mesh* cakemesh = nullptr;
  std::vector<glm::vec3> vertexs;
  std::vector<glm::vec3> origalvertexs;
  std::vector<platform::Ref<platform::SceneObject>> UsedIcing;
  float angle = 0.0f;
  float speed = 0.0f;
  platform::Ref<CakePlate> plate;
  int index = 0;  // colours of `materials` used so far
};
