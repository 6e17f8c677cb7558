#pragma once
// A tiny dining room for the waiter and customer tests: the bare 20 × 40 floor of
// the navigation tests, a service manager with its points, a sound controller, a
// game manager for the camera, one counter slot, and tables built on demand. The
// world runs one fixed step per frame, so a test counts steps as game time.
#include "cakes/CakesFixture.h"
#include "game/GameStats.h"
#include "platform/nav/NavTestRoom.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace walkers_test {

constexpr float kStep = platform::Clock::kFixedStep;
constexpr int kStepsPerSecond = 50;

inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline int Count(const ServerManger::List& list, const platform::SceneObject* o) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; }));
}

// A dining table whose own routines stay off: the walkers' tests look at what the
// walkers do to it, not at what it does next.
struct Table {
  platform::SceneObject* object = nullptr;
  DinnerTable* table = nullptr;
  platform::SceneObject* cleanpos = nullptr;
};

class WalkersTest : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kSlotPos{10.0f, 0.0f, 36.0f};
  static constexpr glm::vec3 kRestSpot{17.0f, 0.0f, 5.0f};
  static constexpr glm::vec3 kVisitSpot{3.0f, 0.0f, 30.0f};
  static constexpr glm::vec3 kStreet0{2.0f, 0.0f, 2.0f};
  static constexpr glm::vec3 kStreet1{18.0f, 0.0f, 2.0f};

  explicit WalkersTest(uint64_t seed = 7) : world(nullptr, seed) {}

  void SetUp() override {
    ASSERT_TRUE(platform::NavMesh::Of(world).Build(platform::test::EmptyRoom()));
    cakes_test::AddGameManager(world);
    sounds = cakes_test::AddSoundControl(world);
    manager = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
    manager->Radius = 0.5f;
    manager->SeverRestpos = {Point("RestSpot", kRestSpot)};
    manager->AllVisitPos = {Point("VisitSpot", kVisitSpot)};
    manager->CreatPos = {Point("Street0", kStreet0), Point("Street1", kStreet1)};
    platform::SceneObject* slotObject = Point("Slot0", kSlotPos);
    slot = slotObject->AddComponent<CakeAnchor>();
    manager->Anchors = {slotObject};
  }

  platform::SceneObject* Point(const std::string& name, const glm::vec3& at, float yaw = 0.0f) {
    platform::SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    return o;
  }

  // A table at `at` whose cleaning spot stands at `cleanAt`, facing `yaw` degrees.
  Table AddTable(const std::string& name, const glm::vec3& at, const glm::vec3& cleanAt, float yaw = 0.0f) {
    Table t;
    t.object = Point(name, at);
    t.table = t.object->AddComponent<DinnerTable>();
    t.table->SetEnabled(false);
    t.cleanpos = Point(name + "Clean", cleanAt, yaw);
    t.cleanpos->transform().SetParent(&t.object->transform(), true);
    t.table->Cleanpos = t.cleanpos;
    t.table->Anchor_Cake = Point(name + "CakeSpot", at + glm::vec3(0.0f, 0.8f, 0.0f));
    t.table->Anchor_Cake->transform().SetParent(&t.object->transform(), true);
    t.table->Food_Left = Point(name + "Leftovers", at);
    t.table->Food_Left->SetActive(false);
    t.table->Money = Point(name + "Money", at);
    return t;
  }

  // A plate copy standing on the counter slot.
  platform::SceneObject* PutCakeOnSlot(const std::string& name = "Plate") {
    platform::SceneObject* plate = Point(name, kSlotPos);
    slot->Cake = plate;
    return plate;
  }

  // One frame holding exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(kStep);
  }

  // Steps until `done` holds; false when `seconds` pass first.
  template <typename F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  platform::World world;
  ServerManger* manager = nullptr;
  SoundEffectControl* sounds = nullptr;
  CakeAnchor* slot = nullptr;
};

}  // namespace walkers_test
