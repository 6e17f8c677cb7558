// Ray casts against a scene of 300 colliders, as tap picking and the cake
// animations cast them: nothing moving, some moving between casts, all moving.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace platform;

constexpr int kColliders = 300;
constexpr int kRays = 1024;
constexpr float kFieldSize = 30.0f;  // world units across the ground the colliders stand on
constexpr int kLayers = 4;

// A dome of `rings` x `segments` quads, like a cake's top.
MeshPtr Dome(int rings, int segments) {
  auto mesh = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    float polar = 1.5707963f * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      float around = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
      mesh->vertices.push_back(
          {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)});
    }
  }
  auto at = [segments](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      mesh->indices.insert(mesh->indices.end(),
                           {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
  return mesh;
}

struct Scene {
  World world;
  std::vector<SceneObject*> objects;
  std::vector<glm::vec3> origins, directions;

  Scene() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-kFieldSize / 2, kFieldSize / 2);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    MeshPtr dome = Dome(8, 16);  // 256 triangles
    for (int i = 0; i < kColliders; ++i) {
      SceneObject* o = world.CreateObject("o");
      o->layer = i % kLayers;
      o->transform().SetPosition({across(rng), unit(rng), across(rng)});
      o->transform().SetEulerAngles({0, 360.0f * unit(rng), 0});
      switch (i % 4) {
        case 0: o->AddComponent<BoxCollider>()->size = {1, 0.5f, 1.5f}; break;
        case 1: o->AddComponent<SphereCollider>()->radius = 0.6f; break;
        case 2: o->AddComponent<CapsuleCollider>()->height = 1.8f; break;
        default: {
          World::Build build(world);
          o->AddComponent<MeshCollider>()->sharedMesh = dome;
        }
      }
      objects.push_back(o);
    }
    // From a camera high above the middle toward random points of the ground.
    const glm::vec3 camera{0, 25, -20};
    for (int i = 0; i < kRays; ++i) {
      origins.push_back(camera);
      directions.push_back(glm::vec3(across(rng), 0, across(rng)) - camera);
    }
  }
};

// Rescales the first `moving` objects a little, then casts one ray; items are ray casts.
void BM_Raycast(benchmark::State& state) {
  Scene scene;
  const int moving = static_cast<int>(state.range(0));
  size_t ray = 0, hits = 0;
  int step = 0;
  for (auto _ : state) {
    // Breathing between 0.9 and 1.1 of its size, as a cake under a scale tween.
    float scale = 1.0f + 0.1f * std::sin(0.01f * static_cast<float>(++step));
    for (int i = 0; i < moving; ++i) scene.objects[i]->transform().SetLocalScale(glm::vec3(scale));
    RaycastHit hit;
    hits += Physics::Raycast(scene.world, scene.origins[ray], scene.directions[ray], Physics::kInfinity,
                             Physics::kAllLayers, &hit);
    benchmark::DoNotOptimize(hit);
    ray = (ray + 1) % kRays;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(10)->Arg(kColliders)->ArgName("moving");

// Every hit along the ray, on two of the four layers.
void BM_RaycastAll(benchmark::State& state) {
  Scene scene;
  size_t ray = 0;
  for (auto _ : state) {
    auto all = Physics::RaycastAll(scene.world, scene.origins[ray], scene.directions[ray], Physics::kInfinity,
                                   0b0101u);
    benchmark::DoNotOptimize(all);
    ray = (ray + 1) % kRays;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll);

// A ray far from every collider: what keeping 300 colliders in step costs each cast.
void BM_SyncOnly(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    RaycastHit hit;
    benchmark::DoNotOptimize(
        Physics::Raycast(scene.world, {100, 100, 100}, {0, 1, 0}, 1.0f, Physics::kAllLayers, &hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncOnly);

}  // namespace

BENCHMARK_MAIN();
