// A kitchen with a very long line-up: 10 000 extra plates given at start, most of
// them waiting hidden for room in the row. A frame's logic must stay well under a
// millisecond and the whole program under 200 MB, and a plate must cost only what
// it owns: its objects and components, never its own copy of a shared mesh or
// material. Live heap bytes are counted by replacing the global allocation
// functions, so "bytes per plate" is exact rather than read off the resident size.
#include "content/Content.h"
#include "game/GameManager.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiEvents.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<long long> liveBytes{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void Release(void* p) {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

using platform::World;

constexpr int kPlates = 10000;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
// A tenth of the game's screen: the software renderer's pixels then weigh little
// beside the renderer's own sorting of the scene, which is what is measured.
constexpr glm::ivec2 kSmallScreen{54, 96};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / kBytesPerMegabyte;  // ru_maxrss is in KiB
}

// A new game's kitchen after its first frame, with `extraPlates` line-up plates given at start.
std::unique_ptr<World> Kitchen(int extraPlates) {
  auto world = std::make_unique<World>();
  world->GetStore().SetInt("AddplateNumber", extraPlates);
  platform::Input::Of(*world);
  content::BuildScene(*world);
  world->Frame(platform::Clock::kHeadlessFrameTime);
  return world;
}

void BM_LineUpFrame(benchmark::State& state) {
  auto world = Kitchen(kPlates);
  for (auto _ : state) world->Frame(platform::Clock::kHeadlessFrameTime);
  const GameManager* manager = GameManager::manger();
  state.counters["plates"] =
      manager ? static_cast<double>(manager->Cake_WaitMade.size() + manager->Cake_Spare.size()) : 0.0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_LineUpFrame)->Unit(benchmark::kMicrosecond);

// A finger choosing the second plate of the row, over and over: the frame with the
// press and the one with the release. With structure:1 an object is made and
// destroyed between taps, so whatever the tap keeps sorted out of the scene is
// sorted again each time.
void BM_LineUpTap(benchmark::State& state) {
  auto world = Kitchen(kPlates);
  const GameManager* manager = GameManager::manger();
  platform::Camera* camera = platform::Camera::Active(*world);
  if (!manager || manager->Cake_WaitMade.size() < 2 || !camera) {
    state.SkipWithError("no line-up to tap");
    return;
  }
  const glm::vec3 plate = manager->Cake_WaitMade[1]->transform().position();
  const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(plate, platform::ui::ScreenSize(*world)));
  platform::Input& input = platform::Input::Of(*world);
  const bool restructure = state.range(0) != 0;
  for (auto _ : state) {
    if (restructure) {
      state.PauseTiming();
      platform::SceneObject* passing = world->CreateObject("Passing");
      passing->AddComponent<platform::Camera>()->SetEnabled(false);
      world->Destroy(passing);
      world->Frame(platform::Clock::kHeadlessFrameTime);
      state.ResumeTiming();
    }
    input.Push(platform::InputEvent(platform::InputEvent::Type::PointerDown, at));
    world->Frame(platform::Clock::kHeadlessFrameTime);
    input.Push(platform::InputEvent(platform::InputEvent::Type::PointerUp, at));
    world->Frame(platform::Clock::kHeadlessFrameTime);
  }
  state.counters["presses"] = static_cast<double>(input.pressCount());
}
BENCHMARK(BM_LineUpTap)->ArgName("structure")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frame drawn too. With structure:1 an object is made and destroyed before each
// frame, so whatever the renderer keeps sorted out of the scene is brought up to
// date each time, as when a cake is made or a plate bought.
void BM_LineUpRender(benchmark::State& state) {
  platform::Window window;
  std::string error;
  if (!window.Open("line-up bench", true, &error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto world = Kitchen(kPlates);
  platform::RenderSystem* renderer = platform::RenderSystem::Install(*world, &error);
  if (!renderer || !renderer->SetOffscreenSize(kSmallScreen)) {
    state.SkipWithError(("cannot draw: " + error).c_str());
    return;
  }
  platform::ui::SetScreenSize(*world, kSmallScreen);
  world->Frame(platform::Clock::kHeadlessFrameTime);
  renderer->WaitForGpu();
  const bool restructure = state.range(0) != 0;
  for (auto _ : state) {
    if (restructure) {
      platform::SceneObject* passing = world->CreateObject("Passing");
      passing->AddComponent<platform::Camera>()->SetEnabled(false);
      world->Destroy(passing);
    }
    world->Frame(platform::Clock::kHeadlessFrameTime);
    renderer->WaitForGpu();
  }
  state.counters["components"] = static_cast<double>(world->componentCount());
  state.counters["mesh_items"] = renderer->stats().meshItems;
}
BENCHMARK(BM_LineUpRender)->ArgName("structure")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Adds the plates to a running kitchen as the game does when one is bought; the
// time is for all of them together.
void BM_PlateMemory(benchmark::State& state) {
  auto world = Kitchen(0);
  GameManager* manager = GameManager::manger();
  const long long before = liveBytes.load();
  const size_t componentsBefore = world->componentCount();
  for (auto _ : state)
    for (int i = 0; i < kPlates; ++i) manager->AddWaitMadeCake();
  world->Frame(platform::Clock::kHeadlessFrameTime);
  const double added = static_cast<double>(state.iterations()) * kPlates;
  state.counters["bytes_per_plate"] = static_cast<double>(liveBytes.load() - before) / added;
  state.counters["components_per_plate"] =
      static_cast<double>(world->componentCount() - componentsBefore) / added;
  world.reset();
}
BENCHMARK(BM_PlateMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
