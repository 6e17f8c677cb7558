// Start-up cost of the procedural meshes: one of each shape at its default counts.
#include "platform/render/MeshKit.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using platform::Mesh;
using platform::MeshKit;

std::vector<Mesh> OneOfEach(bool flat) {
  std::vector<Mesh> m;
  m.push_back(MeshKit::Cylinder({.flat = flat}));
  m.push_back(MeshKit::Tube({.flat = flat}));
  m.push_back(MeshKit::Cone({.flat = flat}));
  m.push_back(MeshKit::Cone({.topRadius = 0.35f, .flat = flat}));
  m.push_back(MeshKit::Sphere({.flat = flat}));
  m.push_back(MeshKit::Dome({.angleDegrees = 60.0f, .flat = flat}));
  m.push_back(MeshKit::Hemisphere(0.5f, MeshKit::kDefaultSegments, 4, flat));
  m.push_back(MeshKit::Capsule({.flat = flat}));
  m.push_back(MeshKit::Box());
  m.push_back(MeshKit::RoundedBox({.flat = flat}));
  m.push_back(MeshKit::Torus({.flat = flat}));
  m.push_back(MeshKit::Disc({.flat = flat}));
  m.push_back(MeshKit::LayerDisc({.flat = flat}));
  m.push_back(MeshKit::Plate({.flat = flat}));
  return m;
}

// The counters give the size of the whole set, to read the time per vertex against.
void BM_OneOfEachShape(benchmark::State& state) {
  const bool flat = state.range(0) != 0;
  size_t vertices = 0, triangles = 0;
  for (auto _ : state) {
    std::vector<Mesh> meshes = OneOfEach(flat);
    benchmark::DoNotOptimize(meshes.data());
    vertices = triangles = 0;
    for (const Mesh& m : meshes) {
      vertices += m.vertices.size();
      triangles += m.triangleCount();
    }
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_OneOfEachShape)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Merging a multi-coloured object (a chair-sized handful of parts) into one draw item.
void BM_MergeTenParts(benchmark::State& state) {
  const Mesh leg = MeshKit::Cylinder({.radius = 0.03f, .height = 0.45f, .segments = 8});
  const Mesh seat = MeshKit::RoundedBox({.size = {0.45f, 0.05f, 0.45f}, .radius = 0.02f});
  std::vector<platform::MeshPart> parts(10, {&leg});
  parts[0].mesh = &seat;
  for (auto _ : state) {
    Mesh merged = MeshKit::Merge(parts);
    benchmark::DoNotOptimize(merged.vertices.data());
  }
}
BENCHMARK(BM_MergeTenParts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
