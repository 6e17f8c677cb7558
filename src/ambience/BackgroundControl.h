#pragma once
// BackgroundControl: the traffic on the street outside the dining room. It makes a
// car every 1.8 to 3 s from a random car template at a random start point and
// leaves the drive to the car. Scenery only: nothing in the game reacts to it.
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/World.h"

#include <vector>

namespace platform {
class SceneObject;
}

class BackgroundControl : public platform::SingleInstance<BackgroundControl> {
 public:
  static constexpr float kMinGap = 1.8f;  // seconds from one car to the next, at least (drawn with both ends)
  static constexpr float kMaxGap = 3.0f;  // seconds, at most

  // The controller of the current world; a bare one (no cars, no start points) on a new object when there is none.
  static BackgroundControl* Instance();

  const char* ClassName() const override { return "BackgroundControl"; }
  void DumpState(nlohmann::json& out) const override;

  // Makes one car (when there are templates and start points), waits a gap, and runs again.
  platform::Routine CreatCar();

  std::vector<platform::Template> CarPrefabs;                // the car looks, each carrying a CarScript; set in the scene
  std::vector<platform::Ref<platform::SceneObject>> StartPos;  // where cars appear; the rotation gives the way they drive

 protected:
  void Awake() override;
  void Start() override;
};
