#include "content/PathBench.h"

#include "ambience/DebugPoint.h"
#include "content/MarkerTrail.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "game/GameStats.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

constexpr float kFloorSize = 8.0f;       // world units; wide enough to frame the rings
constexpr float kStandRadius = 0.7f;     // inside the rings, so the marker circles round it
constexpr float kMarkerRadius = 0.06f;   // about a nozzle's tip
constexpr glm::vec3 kCameraPlace{0.0f, 3.3f, -2.9f};
constexpr float kCameraPitch = 40.0f;    // degrees down: the rings read as ellipses, the climb shows

// A shape of one flat colour under `parent`.
SceneObject* Solid(World& world, const char* name, SceneObject* parent, platform::Mesh mesh, uint32_t colour,
                   glm::vec3 position) {
  return AddMesh(world, name, parent, Plain(name, std::move(mesh)), ColourMaterial(name, Rgb(colour)), position);
}

}  // namespace

void BuildPathBench(World& world) {
  World::Build build(world);
  world.targetFrameRate = 60;

  SceneObject* room = world.CreateObject("PathBench");
  SceneObject* camera = world.CreateObject("Camera", room);
  camera->AddComponent<platform::Camera>();
  camera->transform().SetPosition(kCameraPlace);
  camera->transform().SetEulerAngles({kCameraPitch, 0, 0});

  Solid(world, "Floor", room, platform::MeshKit::Box({kFloorSize, 0.1f, kFloorSize}), palette::kFloor, {0, -0.1f, 0});
  platform::CylinderParams stand;
  stand.radius = kStandRadius;
  stand.height = kPathBenchPlace.y - 0.3f;  // its top just under the lowest ring
  stand.segments = 32;
  Solid(world, "Stand", room, platform::MeshKit::Cylinder(stand), palette::kPlate, {0, 0, 0});

  platform::SphereParams tip;
  tip.radius = kMarkerRadius;
  SceneObject* marker = Solid(world, "Marker", room, platform::MeshKit::Sphere(tip), palette::kSparkle, kPathBenchPlace);

  // The dots left behind show the rings and spirals after the marker has passed.
  auto* trail = world.CreateObject("Trail", room)->AddComponent<MarkerTrail>();
  trail->target = marker;
  trail->colour = Rgb(palette::kRing);

  SceneObject* bench = world.CreateObject("Bench", room);
  bench->transform().SetPosition(kPathBenchPlace);
  bench->AddComponent<DebugPoint>()->obj = marker;
}

platform::GameHooks PathBenchHooks() {
  platform::GameHooks hooks;
  hooks.buildScene = BuildPathBench;
  // The same dump shape as the game's, so that one reader checks both.
  hooks.describe = [](World& world, nlohmann::json& state) {
    state["view"] = "kitchen";
    state["stats"] = GameStats::Of(world).ToJson();
  };
  return hooks;
}

}  // namespace content
