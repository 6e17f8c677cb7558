// The dining room at full house: all 12 tables bought, 10 waiters, customers
// queueing at the door, walking, seated and eating, and the counter kept full as a
// busy kitchen would. Measures one frame of the game's logic (fixed steps,
// updates, routines, tweens, the crowd, ray casts: everything but drawing), and
// the same frame drawn offscreen at 540×960 beside an empty frame.
#include "content/Content.h"
#include "game/GameManager.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiEvents.h"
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
constexpr glm::ivec2 kScreen{540, 960};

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
std::unique_ptr<World> FullHouse(bool draw, std::string* error, platform::RenderSystem** renderer = nullptr) {
  auto world = std::make_unique<World>();
  platform::Store& store = world->GetStore();
  store.SetInt("GuideStep", 7);
  store.SetInt("UnlockTableNumber", kTables);
  store.SetInt("AddServerNumber", kWaiters);
  for (int level = 0; level < kMarkers; ++level) store.SetInt("Table" + std::to_string(level), 1);
  platform::Input::Of(*world);
  if (draw) {
    *renderer = platform::RenderSystem::Install(*world, error);
    if (!*renderer || !(*renderer)->SetOffscreenSize(kScreen)) return nullptr;
    platform::ui::SetScreenSize(*world, kScreen);
  }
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
  // Who the crowd steps: the walkers not held, and of them those already where they were sent.
  int crowd = 0, arrived = 0;
  for (const platform::NavAgent* agent : world.FindComponents<platform::NavAgent>()) {
    if (!agent->isActiveAndEnabled() || !agent->onMesh() || agent->held()) continue;
    ++crowd;
    if (agent->reachedDestination()) ++arrived;
  }
  state.counters["crowd_walkers"] = crowd;
  state.counters["crowd_arrived"] = arrived;
}

void BM_DiningFullHouseLogic(benchmark::State& state) {
  std::string error;
  std::unique_ptr<World> world = FullHouse(false, &error);
  for (auto _ : state) {
    KeepCounterFull(*world);
    world->Frame(platform::Clock::kHeadlessFrameTime);
  }
  ReportHouse(state, *world);
}
BENCHMARK(BM_DiningFullHouseLogic)->Unit(benchmark::kMicrosecond);

void RenderFullHouse(benchmark::State& state, bool empty) {
  platform::Window window;
  std::string error;
  if (!window.Open("dining bench", true, &error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  std::unique_ptr<World> world;
  platform::RenderSystem* renderer = nullptr;
  if (empty) {
    world = std::make_unique<World>();
    renderer = platform::RenderSystem::Install(*world, &error);
    if (renderer && !renderer->SetOffscreenSize(kScreen)) renderer = nullptr;
  } else {
    world = FullHouse(true, &error, &renderer);
  }
  if (!world || !renderer) {
    state.SkipWithError(("cannot draw: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    if (!empty) KeepCounterFull(*world);
    world->Frame(platform::Clock::kHeadlessFrameTime);
    renderer->WaitForGpu();  // the software renderer rasterises only now
  }
  if (!empty) ReportHouse(state, *world);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
}

void BM_RenderEmptyFrame(benchmark::State& state) { RenderFullHouse(state, true); }
void BM_RenderDiningFullHouse(benchmark::State& state) { RenderFullHouse(state, false); }
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDiningFullHouse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
