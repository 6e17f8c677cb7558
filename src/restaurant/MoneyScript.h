#pragma once
// MoneyScript: the money a meal leaves on its table (a pooled object of
// ItemManager). It bobs until the player taps it; the tap takes it off the table
// at once and starts the coins flying to the money counter, which pays it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

class MoneyScript : public platform::Behaviour {
 public:
  static constexpr float kBobHeight = 0.6f;      // world units up and down
  static constexpr float kBobPeriod = 1.5f;      // seconds per way
  static constexpr int kCoins = 20;              // coins copied for the flight (21 fly)
  static constexpr int kPickupSound = 5;         // SoundEffectControl index
  static constexpr float kPickupVolume = 0.3f;

  const char* ClassName() const override { return "MoneyScript"; }
  void DumpState(nlohmann::json& out) const override;

  // Values the money for a cake of money index `index` at the current level and starts the bobbing.
  void Init(int index, platform::SceneObject* table);
  // The value of a cake of money index `index` at level `level` (an index past the tables pays as 0).
  static float ValueOf(int index, int level);

  float AddMoney = 0.0f;                         // what collecting it pays
  platform::Tween tween;                         // the bobbing
  platform::Ref<platform::SceneObject> Table;    // the table it lies on

 protected:
  // Collects the money: coins fly, the table forgets it, the pool gets it back.
  void OnTap() override;

 private:
  // Where the money shows on screen, as a world position on `canvas` (the coins'
  // start); the money's own world position when there is no camera or canvas to map it.
  glm::vec3 CoinStart(const platform::Transform* canvas) const;
};
