// Navigation costs: building a dining room's mesh, cutting a table out of it
// during play, and one crowd step with a room full of walkers.
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using platform::NavBox;
using platform::NavBuildInput;
using platform::NavMesh;
using platform::World;

constexpr float kWidth = 20.0f;   // x, world units
constexpr float kDepth = 40.0f;   // z, world units
constexpr int kTableRows = 6;
constexpr int kTableColumns = 2;  // twelve tables
constexpr int kWalkers = 40;

NavBox TableAt(int row, int column) {
  const float x = 5.0f + 10.0f * static_cast<float>(column);
  const float z = 6.0f + 5.5f * static_cast<float>(row);
  return NavBox{{x, 0.4f, z}, {1.2f, 0.4f, 0.7f}, row % 2 == 0 ? 0.0f : 15.0f};
}

// A dining room: the floor, a counter along the back wall and twelve tables.
NavBuildInput DiningRoom() {
  NavBuildInput input;
  input.AddFloorRectangle({0.0f, 0.0f}, {kWidth, kDepth}, 0.0f);
  input.obstacles.push_back(NavBox{{10.0f, 0.5f, 38.0f}, {6.0f, 0.5f, 0.6f}, 0.0f});
  for (int r = 0; r < kTableRows; ++r)
    for (int c = 0; c < kTableColumns; ++c) input.obstacles.push_back(TableAt(r, c));
  return input;
}

void BM_BuildDiningRoom(benchmark::State& state) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  const NavBuildInput input = DiningRoom();
  for (auto _ : state)
    if (!mesh.Build(input)) state.SkipWithError("the dining room did not build");
  state.counters["nodes"] = static_cast<double>(mesh.Nodes().size());
}
BENCHMARK(BM_BuildDiningRoom)->Unit(benchmark::kMillisecond);

// A table bought during play: the box is cut out before the call returns.
void BM_AddTableAtRunTime(benchmark::State& state) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  NavBuildInput input;
  input.AddFloorRectangle({0.0f, 0.0f}, {kWidth, kDepth}, 0.0f);
  for (auto _ : state) {
    state.PauseTiming();
    mesh.Build(input);
    state.ResumeTiming();
    if (!mesh.AddBoxObstacle(TableAt(2, 1))) state.SkipWithError("the table was not cut out");
  }
}
// Each add needs a fresh mesh, so the count is fixed rather than left to the timer.
BENCHMARK(BM_AddTableAtRunTime)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The node list a waiter picks its wander point from, collected anew at each pick.
void BM_CollectNodes(benchmark::State& state) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  mesh.Build(DiningRoom());
  size_t nodes = 0;
  for (auto _ : state) {
    nodes = mesh.Nodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_CollectNodes)->Unit(benchmark::kMicrosecond);

// One fixed step of a room with kWalkers: the first `held` of them stand still with a
// destination to return to (movement off and halted in turn, as seated or queuing
// customers and resting waiters do), the others head for random points.
void CrowdStep(benchmark::State& state, int held) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  mesh.Build(DiningRoom());
  std::vector<platform::NavAgent*> walking;
  for (int i = 0; i < kWalkers; ++i) {
    platform::SceneObject* o = world.CreateObject("Walker");
    o->transform().SetPosition(*mesh.RandomWalkablePoint());
    platform::NavAgent* agent = o->AddComponent<platform::NavAgent>();
    if (i >= held) {
      walking.push_back(agent);
      continue;
    }
    agent->SetDestination(*mesh.RandomWalkablePoint());
    (i % 2 == 0 ? agent->canMove : agent->isStopped) = i % 2 != 0;
  }
  for (auto _ : state) {
    for (platform::NavAgent* a : walking)
      if (!a->pathPending() && (!a->hasDestination() || a->reachedDestination()))
        a->SetDestination(*mesh.RandomWalkablePoint());
    world.Frame(platform::Clock::kFixedStep);
  }
}

// A busy room: every walker heading somewhere.
void BM_CrowdStep(benchmark::State& state) { CrowdStep(state, 0); }
BENCHMARK(BM_CrowdStep)->Unit(benchmark::kMicrosecond);

// A full house: 30 of the 40 standing still.
void BM_CrowdStepMostlyHalted(benchmark::State& state) { CrowdStep(state, 30); }
BENCHMARK(BM_CrowdStepMostlyHalted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
