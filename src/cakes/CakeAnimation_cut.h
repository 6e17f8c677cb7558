#pragma once
// CakeAnimation_cut: the layered cake. The knife saws it into its layers from the
// top down, each layer curling away and vanishing; then from the bottom up the
// nozzle pipes a spiral of icing and each layer settles back on the fresh cream,
// uncurling; last the dollops are piped on top and the decorations fly in.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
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
  static constexpr int kPipingState = 1;             // `state` while a spiral runs: drops are placed only then
  static constexpr int kSpiralDoneState = 2;         // `state` after each spiral
  static constexpr float kStepPeriod = 0.02f;        // seconds between two curl steps (Rotatecake, RolateBack)
  static constexpr float kKnifeDrop = 0.12f;         // the knife goes this much lower at every cutting stroke
  static constexpr float kKnifeStroke = 2.3f;        // world x the knife travels each way
  static constexpr float kReturnShare = 0.4f;        // the return stroke's share of Knife_Time
  static constexpr float kKnifeVolume = 1.0f;
  static constexpr float kNozzleLift = 0.5f;         // the first spiral's height above the cake
  static constexpr float kNozzleLayerStep = 0.2f;    // each settled layer lifts the next spiral by this
  static constexpr float kPipingVolume = 0.5f;
  static constexpr float kIcingRay = 2.0f;           // world units the nozzle's ray reaches down
  static constexpr int kCreamPathPoints = 360;       // five turns, a point every 5 degrees
  static constexpr float kSpiralInner = 0.1f;        // the spiral's first radius
  static constexpr float kSpiralGrowth = 0.002f;     // radius added per point
  static constexpr float kSettleRise = 0.03f;        // per layer down from the top, a settling layer lifts this
  static constexpr int kClearSteps = 3;              // drops go this many curl steps before a layer has settled
  static constexpr float kDecorationGap = 0.1f;      // seconds between two decorations' flights (and before the first)
  static constexpr float kDollopSeconds = 0.5f;      // one dollop: its growth and the nozzle's rise
  static constexpr float kDollopLift = 0.5f;         // the nozzle starts this far above a dollop
  static constexpr float kDollopRise = 0.2f;         // and rises this much while the dollop grows
  static constexpr glm::vec3 kDollopScale{0.7f, 0.4f, 0.7f};
  static constexpr glm::vec3 kPivotOffset{-1.0f, 0.0f, 0.0f};  // a layer's pivot from its position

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
  // What the dump shows of the run, in order.
  enum class Step { Waiting, Flight, Cutting, Piping, Settling, Dollops, Done };

  void Landed();           // the flight's end: countdown, knife, first stroke, pivots
  void LayerCut();         // the current layer has curled away: the next one, or the first spiral
  void SpiralDone();       // a spiral's end: the layer above it settles back
  // `next` as a tween's completion on a station's tool, dropped once this cake is gone.
  std::function<void()> Then(void (CakeAnimation_cut::*next)());
  void PlaceIcing();       // one fixed step of piping: a drop where the nozzle's ray meets the cake
  void FreeIcing();        // the spiral's drops back to their pool
  void SetCurl(size_t layer, float weight);  // blend shape 0 of a layer, 0..100
  CakePlate* Station() const;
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
  Step step = Step::Waiting;
};
