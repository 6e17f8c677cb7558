#include "content/Traffic.h"

#include "ambience/BackgroundControl.h"
#include "ambience/CarScript.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/MeshKit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <iterator>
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
// Where the cars start, from the dining origin: the near lane drives right (as the
// room's camera sees it), the far lane left; both ends lie beyond what the windows
// show, and each drive is centred on the door.
constexpr float kStartX = CarScript::kDistance * 0.5f;
struct CarStart {
  glm::vec3 at;
  float yaw;  // degrees about up: 0 drives towards +x, 180 towards -x
};
const CarStart kStarts[] = {{{-kStartX, 0.0f, kNearLaneZ}, 0.0f}, {{kStartX, 0.0f, kFarLaneZ}, 180.0f}};
constexpr float kWheelRadius = 0.32f;
constexpr float kRideHeight = 0.25f;  // the body's underside, above the wheels' axles

// Every car is modelled nose towards +x, the way CarScript drives it, centred on its
// origin: boxes over two axles, lamps on its nose.
struct CarBox {
  float back, front;   // along the car
  float bottom, top;   // above the body's underside
  float widen;         // added to kCarHalfWidth either side
  uint32_t colour;
};
struct CarLook {
  const char* name;
  std::vector<CarBox> boxes;
  float axles[2];
  float lampHeight;  // above the body's underside
};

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

// The look's pieces: its boxes, its axles, and two lamps on the front of the foremost box,
// so that the way a car drives shows.
std::vector<Piece> CarPieces(const CarLook& look) {
  std::vector<Piece> pieces;
  float front = 0.0f;
  for (const CarBox& b : look.boxes) {
    const float w = kCarHalfWidth + b.widen;
    pieces.push_back(Block({b.back, kRideHeight + b.bottom, -w}, {b.front, kRideHeight + b.top, w}, Rgb(b.colour)));
    front = std::max(front, b.front);
  }
  for (float x : look.axles) pieces.push_back(Axle(x));
  const float y = kRideHeight + look.lampHeight;
  for (float side : {-1.0f, 1.0f})
    pieces.push_back(Block({front - 0.02f, y, side * 0.36f - 0.1f}, {front + 0.04f, y + 0.16f, side * 0.36f + 0.1f},
                           Rgb(palette::kHeadlight)));
  return pieces;
}

// A small hatchback (a glass cabin under a roof in the body's colour), a tall
// delivery van (a box behind a short bonnet, the windscreen high up), a long town
// bus (a row of windows, a white roof) and a round little bubble car, whose glass
// dome is added to it.
const CarLook kHatchback{"Hatchback",
                         {{-1.7f, 1.7f, 0.0f, 0.6f, 0.0f, palette::kCarMint},
                          {-1.2f, 0.6f, 0.6f, 1.05f, -0.06f, palette::kCarWindow},
                          {-1.25f, 0.65f, 1.05f, 1.17f, -0.04f, palette::kCarMint}},
                         {-1.05f, 1.05f},
                         0.3f};
const CarLook kVan{"Van",
                   {{-2.0f, 1.2f, 0.0f, 1.75f, 0.04f, palette::kCarPeach},
                    {1.2f, 2.0f, 0.0f, 0.75f, 0.04f, palette::kCarPeach},
                    {0.9f, 1.25f, 0.85f, 1.55f, 0.06f, palette::kCarWindow},
                    {-1.9f, 0.8f, 1.75f, 1.82f, -0.01f, palette::kCreamWhite}},
                   {-1.3f, 1.4f},
                   0.35f};
const CarLook kBus{"Bus",
                   {{-3.0f, 3.0f, 0.0f, 2.1f, 0.08f, palette::kCarLemon},
                    {-2.8f, 2.95f, 1.0f, 1.75f, 0.1f, palette::kCarWindow},
                    {-2.9f, 2.9f, 2.1f, 2.2f, 0.0f, palette::kCreamWhite}},
                   {-2.0f, 2.1f},
                   0.35f};
const CarLook kBubbleCar{"BubbleCar", {{-1.2f, 1.2f, 0.0f, 0.55f, -0.06f, palette::kCarLilac}}, {-0.75f, 0.75f}, 0.25f};

platform::MeshPtr BubbleCarMesh() {
  std::vector<Piece> pieces = CarPieces(kBubbleCar);
  platform::DomeParams dome;
  dome.segments = 14;
  dome.rings = 4;
  dome.flat = true;
  pieces.push_back({platform::MeshKit::Dome(dome), Place({-0.1f, kRideHeight + 0.55f, 0.0f}, {1.9f, 1.4f, 1.2f}),
                    Rgb(palette::kCarWindow)});
  return Model(kBubbleCar.name, pieces);
}

}  // namespace

std::vector<platform::Template> RegisterCars(World& world) {
  const platform::MaterialPtr painted = PaintedMaterial();
  const std::pair<const char*, platform::MeshPtr> looks[] = {
      {kHatchback.name, Model(kHatchback.name, CarPieces(kHatchback))},
      {kVan.name, Model(kVan.name, CarPieces(kVan))},
      {kBus.name, Model(kBus.name, CarPieces(kBus))},
      {kBubbleCar.name, BubbleCarMesh()}};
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

BackgroundControl* BuildTraffic(World& world, SceneObject* diningRoot, const std::vector<platform::Template>& cars) {
  SceneObject* root = world.CreateObject("Traffic", diningRoot);
  auto* control = root->AddComponent<BackgroundControl>();
  control->CarPrefabs = cars;
  for (size_t i = 0; i < std::size(kStarts); ++i) {
    SceneObject* start = AddEmpty(world, "Start" + std::to_string(i), root, kStarts[i].at);
    start->transform().SetEulerAngles({0.0f, kStarts[i].yaw, 0.0f});
    control->StartPos.emplace_back(start);
  }
  return control;
}

}  // namespace content
