// The tweens' cost per frame: 10 000 live endless tweens, each on its own object.
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using platform::Ease;
using platform::LoopType;
using platform::World;
namespace tween = platform::tween;

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state) {
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The common case: world positions going back and forth with the default ease.
void BM_MoveTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto& t = world.CreateObject("o")->transform();
    tween::Move(t, {1.0f, 2.0f, 3.0f}, 1.0f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) world.tweens().Update(kFrame);
  Report(state);
}
BENCHMARK(BM_MoveTweens)->Unit(benchmark::kMicrosecond);

// A mix of every kind, interleaved, on objects that sit under a parent.
void BM_MixedTweens(benchmark::State& state) {
  World world;
  auto* parent = world.CreateObject("parent");
  const std::vector<glm::vec3> path{{1, 0, 1}, {2, 1, 0}, {3, 0, -1}, {4, 0, 0}};
  for (int i = 0; i < kCount; ++i) {
    auto* o = world.CreateObject("o", parent);
    auto& t = o->transform();
    switch (i % 5) {
      case 0: tween::Move(t, {1, 2, 3}, 2.0f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: tween::MoveY(t, 2.0f, 1.5f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo); break;
      case 2: tween::Scale(t, 2.0f, 1.0f).SetEase(Ease::InOutElastic).SetLoops(-1, LoopType::Restart); break;
      case 3: tween::Path(t, path, 3.0f).SetLoops(-1, LoopType::Yoyo); break;
      case 4: tween::ShakePosition(t, 2.0f, glm::vec3(0.3f)).SetLoops(-1); break;
    }
  }
  for (auto _ : state) world.tweens().Update(kFrame);
  Report(state);
}
BENCHMARK(BM_MixedTweens)->Unit(benchmark::kMicrosecond);

// Short tweens that end and are replaced from their completion callbacks.
void BM_ChainedTweens(benchmark::State& state) {
  World world;
  std::vector<platform::Transform*> transforms;
  for (int i = 0; i < kCount; ++i) transforms.push_back(&world.CreateObject("o")->transform());
  struct Chain {
    static void Next(platform::Transform& t, float x) {
      tween::MoveX(t, x, 0.1f).OnComplete([&t, x] { Next(t, -x); });
    }
  };
  for (auto* t : transforms) Chain::Next(*t, 1.0f);
  for (auto _ : state) world.tweens().Update(kFrame);
  Report(state);
}
BENCHMARK(BM_ChainedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
