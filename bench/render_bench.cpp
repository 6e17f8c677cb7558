// One frame of the game's own scene at its busiest, drawn offscreen at 540×960 by
// the renderer (Mesa's llvmpipe under SDL's offscreen driver when there is no
// display). The kitchen: every station bought and all nine making an iced cake at
// once, the brushes circling over some 3 800 icing drops, the line-up, price
// labels, countdown rings and the interface. The dining room at full house (every
// table bought, 40 seated customers and 8 in the queue, ten waiters, a cake on
// every counter slot, money on half the tables), held still, seen from the
// camera's start and from halfway along its slide. Each also without shadows, and
// an empty frame beside them. Also counts the allocations a frame makes once the
// first frames have run.
#include "KitchenBusy.h"

#include "content/Content.h"
#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"
#include "restaurant/UnlockTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

// --- counting every allocation of the program ---------------------------------------------
// These replace the global operators, so their malloc/free pairs are matched; GCC
// cannot see that through the inlining and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr glm::ivec2 kScreen{540, 960};
constexpr int kWarmUpFrames = 60;
// The kitchen is drawn while the nine brushes circle, the drops of every cake piped.
constexpr float kKitchenBrushingAt = 11.5f;

// Someone of the game standing still where they are put: no walking, no thinking.
SceneObject* Still(World& world, const Template& t, const SceneObject& at, int state) {
  SceneObject* o = world.Instantiate(t);
  o->transform().SetPosition(at.transform().position());
  o->transform().SetRotation(at.transform().rotation());
  o->GetComponent<NavAgent>()->SetEnabled(false);
  for (const auto& c : o->components())
    if (c->IsBehaviour()) c->SetEnabled(false);
  o->GetComponent<Animator>()->SetInteger("State", state);
  return o;
}

// The game's scene in the dining view at its busiest, `slide` units along the camera's slide.
void FullHouse(World& world, float slide) {
  Input::Of(world);
  content::BuildScene(world);
  world.Frame(Clock::kHeadlessFrameTime);
  GameManager::manger()->ChangeScene();
  // Nothing comes or goes: the spawner and the dispatcher rest.
  world.Find("ServerManger")->SetActive(false);
  ServerManger& service = *ServerManger::Insetance();
  for (UnlockTable* marker : world.FindComponents<UnlockTable>()) marker->gameObject().SetActive(false);

  constexpr int kCustomerSit = 3, kCustomerStand = 2, kWaiterCarry = 1, kWaiterSweep = 4;
  int look = 0;
  for (int t = 0; t < 12; ++t) {
    SceneObject* table = world.Find("Dining/Tables/Table" + std::to_string(t));
    table->SetActive(true);
    DinnerTable* dinner = table->GetComponent<DinnerTable>();
    dinner->SetEnabled(false);
    for (auto& seat : dinner->Anchors_Custome) {
      SceneObject* c = Still(world, service.CustomerPrefabs[look++ % service.CustomerPrefabs.size()], *seat, kCustomerSit);
      c->GetComponent<Animator>()->SetBool("Eat", t % 2 == 0);
    }
    if (t % 2 == 1) world.Instantiate(world.LoadTemplate("Money"))->transform().SetPosition(dinner->Money->transform().position());
    if (t < 10) {
      SceneObject* waiter = Still(world, world.LoadTemplate("Waiter"), *dinner->Cleanpos, t % 3 ? kWaiterCarry : kWaiterSweep);
      waiter->GetComponent<ServerScript>()->Besom->SetActive(t % 3 == 0);
    }
  }
  for (auto& place : service.QueueLocation) Still(world, service.CustomerPrefabs[look++ % 4], *place, kCustomerStand);
  for (auto& slot : service.Anchors) {
    SceneObject* plate = world.Instantiate(service.CakePlate);
    SceneObject* linePlate = world.Instantiate(GameManager::manger()->CakePrefab[static_cast<size_t>(look++ % 3)]);
    SceneObject* cake = linePlate->Find("Cake");
    cake->transform().SetParent(&plate->transform(), false);
    cake->transform().SetLocalPosition(ServerManger::kCakeOnPlate);
    world.Destroy(linePlate);
    plate->transform().SetPosition(slot->transform().position());
  }
  SceneObject* camera = world.Find("Dining/Camera");
  camera->transform().SetPosition(camera->transform().position() + glm::vec3(0, 0, slide));
}

void RenderView(benchmark::State& state, const std::function<void(World&)>& build, bool shadows) {
  Window window;
  std::string error;
  if (!window.Open("render bench", true, &error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto world = std::make_unique<World>();
  RenderSystem* renderer = RenderSystem::Install(*world, &error);
  if (!renderer || !renderer->SetOffscreenSize(kScreen)) {
    state.SkipWithError(("cannot draw: " + error).c_str());
    return;
  }
  renderer->lighting.shadows = shadows;
  ui::SetScreenSize(*world, kScreen);
  build(*world);
  // The first second uploads meshes, makes the effects' textures as they first
  // appear and grows every buffer to its size.
  for (int i = 0; i < kWarmUpFrames; ++i) world->Frame(Clock::kHeadlessFrameTime);
  renderer->WaitForGpu();

  const long before = gAllocations.load();
  for (auto _ : state) {
    world->Frame(Clock::kHeadlessFrameTime);
    renderer->WaitForGpu();  // the software renderer rasterises only now
  }
  const long allocations = gAllocations.load() - before;
  const RenderStats& stats = renderer->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_items"] = stats.meshItems;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["points"] = static_cast<double>(stats.points);
  state.counters["sprites"] = stats.spriteItems;
  state.counters["ui_items"] = stats.uiItems;
  state.counters["kept_casters"] = stats.stillShadowCasters;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  world.reset();
}

void BusyKitchen(World& world) { bench::FillBusyKitchen(world, kKitchenBrushingAt); }
void BM_RenderKitchen(benchmark::State& state) { RenderView(state, BusyKitchen, true); }
void BM_RenderDining(benchmark::State& state) {
  const float slide = static_cast<float>(state.range(0));
  RenderView(state, [slide](World& world) { FullHouse(world, slide); }, true);
}
void BM_RenderKitchenNoShadows(benchmark::State& state) { RenderView(state, BusyKitchen, false); }
void BM_RenderDiningNoShadows(benchmark::State& state) {
  RenderView(state, [](World& world) { FullHouse(world, 0.0f); }, false);
}
// Nothing but the clear and the finished frame: what any frame costs before it draws.
void BM_RenderEmptyFrame(benchmark::State& state) { RenderView(state, [](World&) {}, true); }
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderKitchen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDining)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderKitchenNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDiningNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
