#include "ambience/BackgroundControl.h"

#include "ambience/CarScript.h"

#include "platform/app/StateDump.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>

BackgroundControl* BackgroundControl::Instance() { return InstanceOrBare("BackgroundControl"); }

void BackgroundControl::Awake() { ClaimInstance(); }

void BackgroundControl::Start() {
  if (!IsInstance()) return;  // a second controller on its way out starts no second stream of cars
  StartCoroutine(CreatCar());
}

platform::Routine BackgroundControl::CreatCar() {
  platform::Random& random = world().random();
  // Both draws are made even when one list is empty, so that the cars that follow do not change.
  const int look = random.Range(0, static_cast<int>(CarPrefabs.size()));
  const int start = random.Range(0, static_cast<int>(StartPos.size()));
  platform::SceneObject* from = start < static_cast<int>(StartPos.size()) ? StartPos[start].get() : nullptr;
  if (look < static_cast<int>(CarPrefabs.size()) && from) {
    platform::SceneObject* car = world().Instantiate(CarPrefabs[look], &gameObject());
    if (car) {
      // Turned first, then placed: the start point gives both, and so the car's way along the street.
      car->transform().SetEulerAngles(from->transform().eulerAngles());
      car->transform().SetPosition(from->transform().position());
      if (CarScript* script = car->GetComponent<CarScript>()) script->StartMove();
    }
  }

  co_await platform::Wait(random.Range(kMinGap, kMaxGap));
  StartCoroutine(CreatCar());
}

void BackgroundControl::DumpState(nlohmann::json& out) const {
  nlohmann::json looks = nlohmann::json::array();
  for (const platform::Template& t : CarPrefabs) looks.push_back(t.name);
  out = {{"CarPrefabs", looks}, {"StartPos", platform::DumpNames(StartPos)}};
}
