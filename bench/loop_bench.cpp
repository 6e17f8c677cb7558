// The frame loop's own cost: many trivial components, live routines and live tweens.
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

#include <benchmark/benchmark.h>

namespace {

using platform::Component;
using platform::Routine;
using platform::World;

class Trivial : public Component {
 public:
  const char* ClassName() const override { return "Trivial"; }
  int fixed = 0;
  int frames = 0;

 protected:
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
};

class Looper : public Component {
 public:
  const char* ClassName() const override { return "Looper"; }
  int resumes = 0;
  Routine Loop() {
    for (;;) {
      co_await platform::NextFrame();
      ++resumes;
    }
  }
};

constexpr int kCount = 10000;

// One frame of exactly one fixed step: FixedUpdate, Update and LateUpdate for every object.
void BM_FixedStepAndFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("o")->AddComponent<Trivial>();
  world.Frame(platform::Clock::kFixedStep);  // Start calls
  for (auto _ : state) world.Frame(platform::Clock::kFixedStep);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStepAndFrame)->Unit(benchmark::kMicrosecond);

// A frame with no fixed step and no updates but the routines' resumes.
void BM_LiveRoutines(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto* l = world.CreateObject("o")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  for (auto _ : state) world.Frame(0.001f);
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveRoutines)->Unit(benchmark::kMicrosecond);

// A frame with 10 000 endless yoyo moves, each on its own object.
void BM_LiveTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    platform::SceneObject* o = world.CreateObject("o");
    platform::tween::Move(o->transform(), {1.0f, 2.0f, 3.0f}, 1.0f).SetLoops(-1, platform::LoopType::Yoyo);
  }
  world.Frame(0.001f);
  for (auto _ : state) world.Frame(0.001f);
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
