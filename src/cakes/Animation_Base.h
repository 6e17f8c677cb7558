#pragma once
// Animation_Base: the common base of every cake's animation component. The rest
// of the game drives a cake through two calls: StartAnimation when the player
// starts it on a cooking station, MoveToUi when the finished cake is sent to the
// shop display. The base makes nothing on a station itself; it gives every
// variant the half-circle flight arc and the flight sound.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>

namespace platform {
class SceneObject;
}

class Animation_Base : public platform::Behaviour {
 public:
  static constexpr std::size_t kPathPoints = 36;    // one point every 5 degrees of the half circle
  static constexpr float kUiScale = 0.4f;           // a cake shrinks to this while it flies to the display
  static constexpr int kPathResolution = 10;        // samples per curve segment of a flight
  static constexpr float kDownSoundLead = 0.7f;     // the flight sound comes this long before the landing
  static constexpr float kDownSoundVolume = 0.3f;
  static constexpr int kStartedState = 3;           // what the base's start step sets `state` to

  using Path = std::array<glm::vec3, kPathPoints>;

  const char* ClassName() const override { return "Animation_Base"; }
  void DumpState(nlohmann::json& out) const override;

  // Makes the cake on the cooking station `plate` (a station with its CakePlate). The base: nothing.
  virtual void StartAnimation(platform::SceneObject* plate);
  // Flies the finished cake to `target` (world; the shop display) in GameData::CakeMove_NeedTime
  // seconds, shrinking it to kUiScale, then pops the display and hands the cake to the game manager.
  virtual void MoveToUi(glm::vec3 target);

  float Coke_NeedTime = 0.0f;  // seconds the station counts down once the cake has landed; set per kind in the scene
  bool special = false;        // made only on a special station; set per kind in the scene
  int MoneyIndex = 0;          // index into GameData::Cake_Addmoney / Cakeprice_Up (0..10); set per kind in the scene

  // What the state dump shows of the making, per station: the phase of the variant's
  // sequence in a word ("flight", "piping", "brushing", "done", ...); the icing drops
  // placed on this cake so far (a running count: freed drops still count); the share of
  // the icing layer's vertices that the brush has raised or shown, 0..1.
  virtual const char* SequenceStep() const;
  int IcingDrops() const { return dropsPlaced; }
  virtual float IcingRevealed() const { return 0.0f; }

 protected:
  // The start step, replaced by the variants that keep their own phases: state = kStartedState.
  void Start() override;

  // The flight arc from the cake's world position to `target`: kPathPoints points of a
  // half circle in the vertical plane through both, bulging up; the last point is `target`.
  Path GetPath(glm::vec3 target) const;
  // The same arc from `begin` instead of the cake's own position.
  static Path HalfCircle(glm::vec3 begin, glm::vec3 target);

  // Plays the flight sound once, CakeMove_NeedTime - kDownSoundLead seconds after it is started.
  platform::Routine IPlayDownSound();

  int state = 0;  // the variant's phase; read only by the variant's own fixed step
  platform::Ref<platform::SceneObject> sound;  // the looping sound the variant started last (kept after closing)
  int dropsPlaced = 0;  // icing drops placed on this cake so far (for the dump)
};
