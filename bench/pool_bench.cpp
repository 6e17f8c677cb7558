// An idle kitchen frame of a new game, alone and beside 10 000 pooled objects that
// were made and put away as the game's pools do it (made active, then switched
// off). Objects nobody uses must cost a frame nothing: the two figures should
// differ only by noise.
#include "content/Content.h"
#include "content/Props.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using platform::World;

constexpr int kPooled = 10000;
// Game seconds before measuring: the first frame fills the game's own pools and the
// line-up and the guide settle into waiting for a tap.
constexpr float kSettleSeconds = 2.0f;

// The game's own pooled kinds, taken in turn: icing drops, money, sound objects.
void FillPool(World& world, int count) {
  const std::array<platform::Template, 3> kinds{world.LoadTemplate(content::kIcingDropTemplate),
                                                world.LoadTemplate(content::kMoneyTemplate),
                                                world.LoadTemplate(content::kSoundTemplate)};
  platform::SceneObject* pool = world.CreateObject("BenchPool");
  for (int i = 0; i < count; ++i)
    if (platform::SceneObject* o = world.Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], pool))
      o->SetActive(false);
}

void BM_IdleKitchenFrame(benchmark::State& state) {
  World world;
  platform::Input::Of(world);
  content::BuildScene(world);
  world.Frame(platform::Clock::kHeadlessFrameTime);
  FillPool(world, static_cast<int>(state.range(0)));
  world.Advance(kSettleSeconds);
  for (auto _ : state) world.Frame(platform::Clock::kHeadlessFrameTime);
  state.counters["components"] = static_cast<double>(world.componentCount());
  state.counters["live"] = static_cast<double>(world.liveComponentCount());
}
BENCHMARK(BM_IdleKitchenFrame)->ArgName("pooled")->Arg(0)->Arg(kPooled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
