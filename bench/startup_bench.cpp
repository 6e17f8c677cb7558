// Start-up to the first frame of the kitchen: a fresh world, the whole scene
// (templates, meshes, the eleven synthesized clips and the music, the rooms and the interface)
// and the first frame, in which the pools fill (800 icing drops, 50 money
// objects, 200 sound objects) and the line-up and tutorial start. Drawing is not
// included: the headless program draws nothing.
#include "content/Content.h"
#include "content/Clips.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto world = std::make_unique<platform::World>();
    platform::Input::Of(*world);
    content::BuildScene(*world);
    world->Frame(platform::Clock::kHeadlessFrameTime);
    benchmark::DoNotOptimize(world->roots().size());
    state.PauseTiming();  // tearing the world down is not part of starting
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// Its parts: the effect clips alone, the music alone, and the scene without the first frame.
void BM_SynthesizeClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::SoundClips());
}
BENCHMARK(BM_SynthesizeClips)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::MusicClips());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

void BM_BuildScene(benchmark::State& state) {
  for (auto _ : state) {
    platform::World world;
    content::BuildScene(world);
    benchmark::DoNotOptimize(world.roots().size());
  }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
