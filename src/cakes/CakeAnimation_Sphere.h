#pragma once
// CakeAnimation_Sphere: the dome cake. Nozzle and brush climb the dome on rising,
// narrowing spirals, their rays always aimed at the dome's centre, both tools
// turning to follow the surface; the brush brings the icing layer into being.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class CakePlate;

namespace platform {
class MeshFilter;
struct Mesh;
}  // namespace platform

class CakeAnimation_Sphere : public Animation_Base {
 public:
  const char* ClassName() const override { return "CakeAnimation_Sphere"; }
  void DumpState(nlohmann::json& out) const override;

  void StartAnimation(platform::SceneObject* plate) override;
  const char* SequenceStep() const override;
  float IcingRevealed() const override;

  uint32_t CakeLayer = 0;                                    // layer mask the tools' rays may hit; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Items;   // decorations with AddDecorate; set in the scene
  platform::MaterialPtr IcingMaterial;                       // set in the scene
  platform::Ref<platform::MeshFilter> fininalcake;           // the dome's icing layer; set in the scene
  float radius = 0.0f;                                       // set in the scene

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void PipeStep();   // state 1: one ray from the nozzle, one drop where it hits
  void BrushStep();  // state 2: one ray from the brush, the icing layer restored around the hit
  void Landing();
  void ChangeTools();
  void RotateBrush();
  void Finish();
  void HideMesh();
  void UpdateMesh();
  void MoveMentItem();
  std::vector<glm::vec3> GetPath_Cream();  // 468 points; puts the nozzle at the start
  std::vector<glm::vec3> Getpath_Brush();  // 72 points; puts the brush at the start

  platform::Mesh* cakemesh = nullptr;
  std::vector<glm::vec3> vertexs;
  std::vector<glm::vec3> origalvertexs;
  std::vector<platform::Ref<platform::SceneObject>> UsedIcing;
  platform::Ref<platform::SceneObject> Cream;
  platform::Ref<platform::SceneObject> Brush;
  float angle = 0.0f;
  float speed = 0.0f;
  platform::Ref<CakePlate> plate;
};
