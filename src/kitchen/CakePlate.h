#pragma once
// CakePlate: a cooking station. A tap on an idle station starts the selected
// cake of the line-up on it; the cake's animation counts down here (Timer) and,
// once the countdown has run out, the next tap sends the finished cake to the
// shop display. The station also lends its knife, cream nozzle and brush to the
// animations and puts them back (UpdateToolState).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>

class GameManager;

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

class CakePlate : public platform::Behaviour {
 public:
  // The numbers are the ones the state dump shows.
  enum State { kIdle = 0, kCooking = 1, kReady = 2 };
  static constexpr float kTickPeriod = 0.02f;          // seconds between countdown ticks
  static constexpr const char* kAngleParameter = "_Angle";  // the ring's material parameter, degrees
  static constexpr float kFullTurn = 360.0f;

  const char* ClassName() const override { return "CakePlate"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::SceneObject> Anchor_cake;  // where a cake sits on this station
  platform::Ref<platform::SceneObject> Knife;        // the station's knife
  platform::Ref<platform::SceneObject> Cream;        // the cream nozzle (carries the cream colour)
  platform::Ref<platform::SceneObject> Brush;        // the station's brush
  platform::Ref<platform::SceneObject> Slider;       // the countdown display, shown while cooking
  platform::Ref<platform::SceneObject> CurrCake;     // the cake made or waiting here; none while idle
  platform::Ref<platform::SpriteRenderer> sprite;    // the countdown ring; its material has "_Angle"
  bool Special = false;                              // accepts special cakes too
  platform::Ref<platform::SceneObject> Particle;     // the ready effect

  // Starts the countdown of `time` seconds (the cake has landed).
  void Timer(float time);
  // Puts knife, cream nozzle and brush back where they rest, and hides them.
  void UpdateToolState();

 protected:
  void Start() override;
  void OnTap() override;

 private:
  void StartCake(GameManager& manager);  // a tap while idle
  void SendCake(GameManager& manager);   // a tap while ready
  void RefreshState();
  void TimeReduce();
  void SetAngle(float degrees);

  State state = kIdle;
  std::array<glm::vec3, 3> beginpos{};   // rest positions of Knife, Cream, Brush (world)
  std::array<glm::vec3, 2> angle{};      // rest Euler angles of Cream, Brush (world, degrees)
  float WaitTime = 0.0f;                 // countdown seconds so far
  float Alltime = 0.0f;                  // length of the countdown, seconds
};
