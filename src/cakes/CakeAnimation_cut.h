#pragma once
// CakeAnimation_cut: the layered cake. The knife saws it into its layers from the
// top down, each layer curling away and vanishing; then from the bottom up the
// nozzle pipes a spiral of icing and each layer settles back on the fresh cream,
// uncurling; last the dollops are piped on top and the decorations fly in.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class CakePlate;

// The timings of one cut cake; set in the scene.
struct CakeData {
  int RotateAngle = 0;         // the curl counter's end: the curl weight is the counter's share of this
  int RotateSpeed = 0;         // added to the curl counter every 0.02 s
  float PushCream_Time = 0.0f; // seconds of one cream spiral
  float Knife_Time = 0.0f;     // seconds of a cutting stroke; the return takes 0.4 of it
};

class CakeAnimation_cut : public Animation_Base {
 public:
  const char* ClassName() const override { return "CakeAnimation_cut"; }
  void DumpState(nlohmann::json& out) const override;

  void StartAnimation(platform::SceneObject* plate) override;
  const char* SequenceStep() const override;

  std::vector<platform::Ref<platform::SceneObject>> Cakes;       // the layers, top first; blend shape 0 is the curl; set in the scene
  platform::Ref<platform::SceneObject> Knife_Anchor;             // where the knife starts cutting; set in the scene
  platform::MaterialPtr IcingMaterial;                           // the icing's colour; set in the scene
  uint32_t CakeLayer = 0;                                        // layer mask the icing ray may hit; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> WhiteCream;  // one per layer, hidden until it settles; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Items;       // decorations with AddDecorate; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Creams;      // dollops on top, in piping order; set in the scene
  CakeData data;                                                 // set in the scene

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void CutCake();
  void KnifeMovetoStart();
  void Rotatecake();
  void PushCream();
  void RolateBack();
  void CreamDoMove();
  void StartRolate();
  std::vector<glm::vec3> GetCreamPath(glm::vec3 center) const;  // 360 points

  platform::Ref<platform::SceneObject> Knife;  // the station's knife
  platform::Ref<platform::SceneObject> Cream;  // the station's cream nozzle
  int index = 0;
  std::vector<glm::vec3> point;                // one pivot per layer, filled at landing
  std::vector<platform::Ref<platform::SceneObject>> Icing;  // drops of the current spiral
  float angle = 0.0f;                          // curl counter of the current layer
  platform::Ref<platform::SceneObject> plate;  // the station
};
