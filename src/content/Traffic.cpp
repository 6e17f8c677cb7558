#include "content/Traffic.h"

#include "ambience/BackgroundControl.h"
#include "ambience/CarScript.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/MeshKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <string>

namespace content {

namespace L = layout;
using platform::SceneObject;
using platform::World;

namespace {

// The lanes either side of the road's painted middle line, just far enough apart
// for the widest look (the bus, kCarHalfWidth + 0.08 either side) to pass another.
constexpr float kKerb = L::kStreetFront + L::kSidewalkDepth;
constexpr float kLaneOffset = 0.7f;
constexpr float kNearLaneZ = kKerb + L::kRoadMiddle - kLaneOffset;
constexpr float kFarLaneZ = kKerb + L::kRoadMiddle + kLaneOffset;
constexpr float kCarHalfWidth = 0.6f;
constexpr float kWheelRadius = 0.32f;
constexpr float kRideHeight = 0.25f;  // the body's underside, above the wheels' axles

// Every car is modelled nose towards +x, the way CarScript drives it, centred on its origin.
Piece Body(float back, float front, float bottom, float top, float halfWidth, uint32_t colour) {
  return Block({back, bottom, -halfWidth}, {front, top, halfWidth}, Rgb(colour));
}

// One axle: a tyre at each side, as one short cylinder across the car.
Piece Axle(float x) {
  platform::CylinderParams p;
  p.radius = kWheelRadius;
  p.height = 2.0f * kCarHalfWidth + 0.06f;
  p.segments = 10;
  p.flat = true;
  const glm::vec3 turn{90.0f, 0.0f, 0.0f};
  // The cylinder stands on its base: shift it back by half its length along where its axis now points.
  const glm::vec3 axis = glm::vec3(Place(glm::vec3(0.0f), glm::vec3(1.0f), turn) * glm::vec4(0, 1, 0, 0));
  return {platform::MeshKit::Cylinder(p), Place(glm::vec3(x, kWheelRadius, 0.0f) - axis * (p.height * 0.5f),
                                                glm::vec3(1.0f), turn),
          Rgb(palette::kTyre)};
}

// Two lamps on the nose at `front`, so that the way a car drives shows.
void Headlights(std::vector<Piece>& pieces, float front, float y) {
  for (float side : {-1.0f, 1.0f})
    pieces.push_back(Block({front - 0.02f, y, side * 0.36f - 0.1f}, {front + 0.04f, y + 0.16f, side * 0.36f + 0.1f},
                           Rgb(palette::kHeadlight)));
}

// A small hatchback: a low body and a glass cabin under a roof in the body's colour.
platform::MeshPtr HatchbackMesh() {
  const float w = kCarHalfWidth, base = kRideHeight;
  std::vector<Piece> pieces = {Body(-1.7f, 1.7f, base, base + 0.6f, w, palette::kCarMint),
                               Body(-1.2f, 0.6f, base + 0.6f, base + 1.05f, w - 0.06f, palette::kCarWindow),
                               Body(-1.25f, 0.65f, base + 1.05f, base + 1.17f, w - 0.04f, palette::kCarMint),
                               Axle(-1.05f), Axle(1.05f)};
  Headlights(pieces, 1.7f, base + 0.3f);
  return Model("Hatchback", pieces);
}

// A tall delivery van: a box behind a short bonnet, a windscreen high up front.
platform::MeshPtr VanMesh() {
  const float w = kCarHalfWidth + 0.04f, base = kRideHeight;
  std::vector<Piece> pieces = {Body(-2.0f, 1.2f, base, base + 1.75f, w, palette::kCarPeach),
                               Body(1.2f, 2.0f, base, base + 0.75f, w, palette::kCarPeach),
                               Body(0.9f, 1.25f, base + 0.85f, base + 1.55f, w + 0.02f, palette::kCarWindow),
                               Body(-1.9f, 0.8f, base + 1.75f, base + 1.82f, w - 0.05f, palette::kCreamWhite),
                               Axle(-1.3f), Axle(1.4f)};
  Headlights(pieces, 2.0f, base + 0.35f);
  return Model("Van", pieces);
}

// A long town bus with a row of windows and a white roof.
platform::MeshPtr BusMesh() {
  const float w = kCarHalfWidth + 0.08f, base = kRideHeight;
  std::vector<Piece> pieces = {Body(-3.0f, 3.0f, base, base + 2.1f, w, palette::kCarLemon),
                               Body(-2.8f, 2.95f, base + 1.0f, base + 1.75f, w + 0.02f, palette::kCarWindow),
                               Body(-2.9f, 2.9f, base + 2.1f, base + 2.2f, w - 0.08f, palette::kCreamWhite),
                               Axle(-2.0f), Axle(2.1f)};
  Headlights(pieces, 3.0f, base + 0.35f);
  return Model("Bus", pieces);
}

// A round little bubble car under a glass dome.
platform::MeshPtr BubbleCarMesh() {
  const float w = kCarHalfWidth - 0.06f, base = kRideHeight;
  platform::DomeParams dome;
  dome.segments = 14;
  dome.rings = 4;
  dome.flat = true;
  std::vector<Piece> pieces = {Body(-1.2f, 1.2f, base, base + 0.55f, w, palette::kCarLilac),
                               {platform::MeshKit::Dome(dome), Place({-0.1f, base + 0.55f, 0.0f}, {1.9f, 1.4f, 1.2f}),
                                Rgb(palette::kCarWindow)},
                               Axle(-0.75f), Axle(0.75f)};
  Headlights(pieces, 1.2f, base + 0.25f);
  return Model("BubbleCar", pieces);
}

}  // namespace

std::vector<platform::Template> RegisterCars(World& world) {
  const platform::MaterialPtr painted = PaintedMaterial();
  const std::pair<const char*, platform::MeshPtr> looks[] = {
      {"Hatchback", HatchbackMesh()}, {"Van", VanMesh()}, {"Bus", BusMesh()}, {"BubbleCar", BubbleCarMesh()}};
  std::vector<platform::Template> cars;
  for (const auto& [name, mesh] : looks) {
    const std::string look = name;
    // Scenery only: no collider, so a car is never tapped and never in a walker's way.
    world.RegisterTemplate(look, [look, mesh = mesh, painted](World& w) {
      SceneObject* car = AddMesh(w, look, nullptr, mesh, painted);
      car->AddComponent<CarScript>();
      return car;
    });
    cars.push_back(world.LoadTemplate(look));
  }
  return cars;
}

std::vector<CarStart> CarStarts() {
  return {{{-kTrafficStartX, 0.0f, kNearLaneZ}, 0.0f}, {{kTrafficStartX, 0.0f, kFarLaneZ}, 180.0f}};
}

BackgroundControl* BuildTraffic(World& world, SceneObject* diningRoot, const std::vector<platform::Template>& cars) {
  SceneObject* root = world.CreateObject("Traffic", diningRoot);
  auto* control = root->AddComponent<BackgroundControl>();
  control->CarPrefabs = cars;
  const std::vector<CarStart> starts = CarStarts();
  for (size_t i = 0; i < starts.size(); ++i) {
    SceneObject* start = AddEmpty(world, "Start" + std::to_string(i), root, starts[i].at);
    start->transform().SetEulerAngles({0.0f, starts[i].yaw, 0.0f});
    control->StartPos.emplace_back(start);
  }
  return control;
}

}  // namespace content
