// The kitchen at its busiest: every station bought and all nine making an iced
// cake at once. Measures one frame of the game's logic (fixed steps with the
// tools' ray casts and the icing layers' vertex upkeep, updates, delayed calls,
// routines, tweens: everything but drawing), once while the nozzles pipe and once
// while the brushes bring the icing layers up over the drops already piped. The
// same kitchen drawn is render_bench's kitchen case.
#include "KitchenBusy.h"

#include "cakes/Animation_Base.h"
#include "cakes/ItemManager.h"
#include "kitchen/CakePlate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using platform::World;

// Seconds after the first tap: the nozzles pipe from 0.8 s to 10.8 s after their cake's
// tap, the brushes circle from then on for 7.2 s.
constexpr float kPipingAt = 3.0f;
constexpr float kBrushingAt = 11.5f;
constexpr int kFrames = 240;  // 4 s of play per repetition, inside the phase measured

void Report(benchmark::State& state, World& world) {
  int making = 0, piping = 0, brushing = 0;
  for (const std::string& path : bench::KitchenStations()) {
    const platform::SceneObject* station = world.Find(path);
    const CakePlate* plate = station ? station->GetComponent<CakePlate>() : nullptr;
    if (!plate || !plate->CurrCake) continue;
    ++making;
    const auto* cake = plate->CurrCake->GetComponentInChildren<Animation_Base>(true);
    const std::string step = cake ? cake->SequenceStep() : "";
    piping += step == "piping";
    brushing += step == "brushing";
  }
  int drops = 0;
  for (const auto& drop : ItemManager::Instance()->icingPool()) drops += drop && drop->activeInHierarchy();
  state.counters["stations_making"] = making;
  state.counters["piping"] = piping;
  state.counters["brushing"] = brushing;
  state.counters["drops_live"] = drops;
}

void Measure(benchmark::State& state, float at) {
  std::unique_ptr<World> world = bench::BusyKitchen(at);
  for (auto _ : state) world->Frame(platform::Clock::kHeadlessFrameTime);
  Report(state, *world);
}

void BM_KitchenNineIcingLogic_Piping(benchmark::State& state) { Measure(state, kPipingAt); }
void BM_KitchenNineIcingLogic_Brushing(benchmark::State& state) { Measure(state, kBrushingAt); }
BENCHMARK(BM_KitchenNineIcingLogic_Piping)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitchenNineIcingLogic_Brushing)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
