#pragma once
// A street for the traffic's tests: a controller over two bare car looks and two
// start points, and a log of every car it made, read frame by frame.
#include "ambience/BackgroundControl.h"
#include "ambience/CarScript.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace traffic_test {

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

// One car as it was seen: what it looked like and where it began, when it came
// and when it went (negative while it lives), and where it was last seen.
struct Sighting {
  platform::Ref<platform::SceneObject> car;
  std::string look;
  glm::vec3 startPosition{0.0f};
  glm::vec3 startAngles{0.0f};
  float born = 0.0f;
  float gone = -1.0f;
  glm::vec3 lastSeen{0.0f};
};

struct Start {
  glm::vec3 at;
  float yaw;
};

// Registers bare car looks "CarA", "CarB"..., each an empty object with a CarScript.
inline std::vector<platform::Template> RegisterLooks(platform::World& world, int count) {
  std::vector<platform::Template> looks;
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string("Car") + static_cast<char>('A' + i);
    world.RegisterTemplate(name, [name](platform::World& w) {
      platform::SceneObject* car = w.CreateObject(name);
      car->AddComponent<CarScript>();
      return car;
    });
    looks.push_back(world.LoadTemplate(name));
  }
  return looks;
}

// A controller on "Street" with `looks` car looks and the given start points "Street/Start0..".
inline BackgroundControl* AddStreet(platform::World& world, int looks, const std::vector<Start>& starts,
                                    const std::string& name = "Street") {
  platform::SceneObject* street = world.CreateObject(name);
  auto* control = street->AddComponent<BackgroundControl>();
  control->CarPrefabs = RegisterLooks(world, looks);
  for (size_t i = 0; i < starts.size(); ++i) {
    platform::SceneObject* start = world.CreateObject("Start" + std::to_string(i), street);
    start->transform().SetPosition(starts[i].at);
    start->transform().SetEulerAngles({0.0f, starts[i].yaw, 0.0f});
    control->StartPos.emplace_back(start);
  }
  return control;
}

// Runs `seconds` of headless frames, noting every car under `street` as it comes and goes.
inline void Watch(platform::World& world, platform::SceneObject& street, float seconds,
                  std::vector<Sighting>& log) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int f = 0; f < frames; ++f) {
    world.Frame(kFrame);
    for (Sighting& s : log) {
      if (s.gone >= 0.0f) continue;
      if (s.car) s.lastSeen = s.car->transform().position();
      else s.gone = world.time();
    }
    for (CarScript* script : street.GetComponentsInChildren<CarScript>(true)) {
      platform::SceneObject* car = &script->gameObject();
      bool known = false;
      for (const Sighting& s : log) known = known || s.car.get() == car;
      if (known) continue;
      Sighting s;
      s.car = car;
      s.look = car->name();
      s.born = world.time();
      s.lastSeen = car->transform().position();
      s.startAngles = car->transform().eulerAngles();
      // The drive has begun in the frame the car was made: its start is a frame back along its way.
      s.startPosition = car->transform().position();
      log.push_back(s);
    }
  }
}

}  // namespace traffic_test
