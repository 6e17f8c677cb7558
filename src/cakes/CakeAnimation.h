#pragma once
// CakeAnimation: the brush-iced cake. The bare cake flies onto the station; the
// cream nozzle circles it three times and spirals over its top, leaving an icing
// drop wherever its ray meets the cake; then the brush circles twice and spirals
// over the top, and wherever it touches, the icing layer (collapsed to a point at
// the start) grows back into its true shape; then the drops vanish, the tools go
// home and the decorations fly in.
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

class CakeAnimation : public Animation_Base {
 public:
  const char* ClassName() const override { return "CakeAnimation"; }
  void DumpState(nlohmann::json& out) const override;

  // Flies the cake onto `plate`'s landing point (the station with its CakePlate); the rest follows by itself.
  void StartAnimation(platform::SceneObject* plate) override;
  const char* SequenceStep() const override;
  float IcingRevealed() const override;

  platform::MaterialPtr IcingMaterial;                        // the icing's colour: the nozzle's and every drop's; set in the scene
  uint32_t cakelayer = 0;                                     // layer mask the tools' rays may hit (the cake's surfaces); set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Fruits;   // decorations with AddDecorate, inactive until the end; set in the scene
  platform::Ref<platform::MeshFilter> fininalcake;            // the icing layer the brush brings into being; set in the scene
  float radius = 0.0f;                                        // world units around a brush hit whose vertices are restored; set in the scene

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
  std::vector<glm::vec3> GetCreamPath() const;  // 610 points
  std::vector<glm::vec3> GetBrushPath() const;  // 100 points

  platform::Ref<platform::SceneObject> Cream;               // the station's cream nozzle
  platform::Ref<platform::SceneObject> Brush;               // the station's brush
  platform::Mesh* cakemesh = nullptr;                       // the icing layer's own copy of its mesh
  std::vector<glm::vec3> vertexs;                           // working vertex positions (mesh space)
  std::vector<glm::vec3> origalvertexs;                     // true vertex positions, same order
  std::vector<platform::Ref<platform::SceneObject>> UsedIcing;  // the drops placed on this cake
  float angle = 0.0f;                                       // degrees the brush has circled
  float speed = 0.0f;                                       // degrees per RotateBrush call
  platform::Ref<CakePlate> plate;                           // the station the cake is made on
};
