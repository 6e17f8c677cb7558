#pragma once
// CakeAnimation_Small: a cake kind made of several small cakes on one plate. The
// small cakes fly onto the station one after another, each on its own arc and
// keeping its place in the arrangement; then the cream nozzle pipes the dollops
// one by one and the decorations fly in. No brush, no icing drops.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class CakePlate;

class CakeAnimation_Small : public Animation_Base {
 public:
  static constexpr float kLaunchGap = 0.1f;         // seconds between two small cakes' launches
  static constexpr float kDollopScale = 1.5f;       // a topped dollop's local scale
  static constexpr float kDollopSeconds = 1.0f;     // one dollop: the nozzle's rise and the dollop's growth
  static constexpr float kNozzleLift = 0.5f;        // the nozzle starts this far above a dollop and rises as far again
  static constexpr float kDollopSoundVolume = 0.5f;
  static constexpr float kDecorationGap = 0.1f;     // seconds between two decorations' flights

  const char* ClassName() const override { return "CakeAnimation_Small"; }
  void DumpState(nlohmann::json& out) const override;

  // Launches the small cakes onto `plate`'s landing point (the station with its CakePlate).
  void StartAnimation(platform::SceneObject* plate) override;
  const char* SequenceStep() const override;

  std::vector<platform::Ref<platform::SceneObject>> fruit;   // decorations with AddDecorate, inactive until the end; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Creams;  // cream dollops in topping order; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> Cakes;   // the small cakes, children of this object, in flying order; set in the scene
  platform::MaterialPtr IcingMaterial;                       // the colour given to the nozzle; set in the scene

 protected:
  // The flight arc from `begin` to `target` (see Animation_Base::GetPath).
  Path GetPath_cake(glm::vec3 begin, glm::vec3 target) const;

 private:
  platform::Routine ImoveCake();  // one link of the launch chain
  void Addtimes();                // one small cake has landed
  void CreamDoMove();             // one dollop, or the decorations once all are done

  platform::Ref<platform::SceneObject> Cream;  // the station's cream nozzle
  platform::Ref<CakePlate> plate;              // the station the cakes are made on
  int index = 0;                               // next small cake to launch, then next dollop to top
  int times = 0;                               // small cakes landed so far
  glm::vec3 Target{0.0f};                      // world position of the station's landing point
};
