#pragma once
// DebugPoint: a bench for the paths the icing nozzles follow. When it starts it
// lays points on circles and spirals around itself, 5 degrees apart, and sends a
// marker along them, so a scene that holds it shows the path being traced.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class SceneObject;
}

class DebugPoint : public platform::Behaviour {
 public:
  static constexpr int kStepDegrees = 5;           // between neighbouring points
  static constexpr int kRingPoints = 288;          // four whole circles of 72 points
  static constexpr int kSpiralPoints = 432;        // six turns
  static constexpr int kFullTurn = 360;            // degrees: a ring ends, the height changes
  static constexpr float kStartDrop = 0.2f;        // the first ring lies this far below the bench
  static constexpr float kRingStep = 0.2f;         // height between one ring and the next
  static constexpr float kRingRadius = 1.06f;      // the climbing rings
  static constexpr float kInwardStart = 0.96f;     // the climbing path's spiral, winding in
  static constexpr float kSpiralStep = 0.002f;     // radius change per spiral point
  static constexpr float kOutwardStart = 0.1f;     // the sinking path's spiral, winding out
  static constexpr float kSinkDrop = 0.1f;         // between the sinking spiral and its rings
  static constexpr float kRingMargin = 0.1f;       // the sinking rings lie this far outside its spiral
  static constexpr float kTraceSeconds = 15.0f;    // the marker's run along the whole path
  static constexpr int kTraceResolution = 10;      // samples per path segment

  const char* ClassName() const override { return "DebugPoint"; }
  void DumpState(nlohmann::json& out) const override;

  // Lays the climbing path (four rings rising, then a spiral winding in) from 0.2
  // below the bench and starts the marker on it.
  void GetPoint2();
  // Lays the sinking path (a spiral winding out, then four rings going down) from
  // wherever `center` was left, writes it to the log and starts the marker on it.
  void GetPoint();

  // The points of the last path laid, in the order the marker passes them.
  const std::vector<glm::vec3>& points() const { return points_; }

  glm::vec3 center{0.0f};                 // the circles' centre; its height follows the path as it is laid
  platform::Ref<platform::SceneObject> obj;  // the marker sent along the path (scene data)

 protected:
  void Start() override;

 private:
  // The point `radius` from `center` in the direction `degrees` from forward toward right.
  glm::vec3 PointAt(int degrees, float radius) const;
  // Sends the marker along points_ from where it stands.
  void Trace();

  std::vector<glm::vec3> points_;
};
