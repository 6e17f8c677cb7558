// The dining room at full house: all 12 tables bought, 10 waiters, customers
// queueing at the door, walking, seated and eating, and the counter kept full as a
// busy kitchen would. Measures one frame of the game's logic (fixed steps,
// updates, routines, tweens, the crowd, ray casts: everything but drawing). The
// same room drawn is render_bench's dining case.
#include "content/Content.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using platform::World;

constexpr int kTables = 12;
constexpr int kMarkers = 11;
constexpr int kWaiters = 10;
constexpr float kFillSeconds = 120.0f;  // game time for the house to fill up

// Stands one more finished cake on the counter, as the kitchen does when it sends one.
void SendCake(World& world) {
  GameManager* game = GameManager::manger();
  if (!game || game->CakePrefab.empty()) return;
  platform::SceneObject* plate = world.Instantiate(game->CakePrefab.front());
  if (!plate) return;
  platform::SceneObject* cake = plate->Find("Cake");
  if (cake) game->AddCake(cake);
  world.Destroy(plate);
}

int CounterCakes() {
  int cakes = 0;
  for (const auto& slot : ServerManger::Insetance()->Anchors)
    if (const CakeAnchor* anchor = slot ? slot->GetComponent<CakeAnchor>() : nullptr; anchor && anchor->Cake) ++cakes;
  return cakes;
}

// Keeps every counter slot holding a cake, whatever the waiters take.
void KeepCounterFull(World& world) {
  for (int i = CounterCakes(); i < static_cast<int>(ServerManger::Insetance()->Anchors.size()); ++i) SendCake(world);
}

// A finished tutorial, every table and waiter bought, played until the room is busy.
std::unique_ptr<World> FullHouse() {
  auto world = std::make_unique<World>();
  platform::Store& store = world->GetStore();
  store.SetInt("GuideStep", 7);
  store.SetInt("UnlockTableNumber", kTables);
  store.SetInt("AddServerNumber", kWaiters);
  for (int level = 0; level < kMarkers; ++level) store.SetInt(GameData::TableKey(level), 1);
  platform::Input::Of(*world);
  content::BuildScene(*world);
  world->Frame(platform::Clock::kHeadlessFrameTime);
  GameManager::manger()->ChangeScene();  // the dining view
  const int frames = static_cast<int>(kFillSeconds / platform::Clock::kHeadlessFrameTime);
  for (int i = 0; i < frames; ++i) {
    KeepCounterFull(*world);
    world->Frame(platform::Clock::kHeadlessFrameTime);
  }
  return world;
}

void ReportHouse(benchmark::State& state, World& world) {
  int seated = 0, walking = 0;
  for (const CustomerAi* c : world.FindComponents<CustomerAi>())
    (c->state == CustomerAi::State::Seated ? seated : walking)++;
  state.counters["customers_seated"] = seated;
  state.counters["customers_other"] = walking;
  state.counters["queue"] = static_cast<double>(ServerManger::Insetance()->customerWait().size());
  state.counters["waiters"] = static_cast<double>(world.FindComponents<ServerScript>().size());
  state.counters["counter_cakes"] = CounterCakes();
  // Who the crowd steps: the walkers not held, of them those already where they were
  // sent, and those standing still all the same (each costs the step a walker's share).
  constexpr float kStillSpeed = 0.1f;  // world units per second
  int crowd = 0, arrived = 0, standing = 0;
  for (const platform::NavAgent* agent : world.FindComponents<platform::NavAgent>()) {
    if (!agent->isActiveAndEnabled() || !agent->onMesh() || agent->held()) continue;
    ++crowd;
    if (agent->reachedDestination()) ++arrived;
    if (glm::length(agent->velocity()) < kStillSpeed) ++standing;
  }
  state.counters["crowd_walkers"] = crowd;
  state.counters["crowd_arrived"] = arrived;
  state.counters["crowd_standing"] = standing;
}

void BM_DiningFullHouseLogic(benchmark::State& state) {
  std::unique_ptr<World> world = FullHouse();
  for (auto _ : state) {
    KeepCounterFull(*world);
    world->Frame(platform::Clock::kHeadlessFrameTime);
  }
  ReportHouse(state, *world);
}
// A fixed count of frames (50 s of play) per repetition: the house changes as it
// plays, so every run then measures the same frames, whatever the machine's speed.
BENCHMARK(BM_DiningFullHouseLogic)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
