#include "content/DiningRoom.h"

#include "camera/CameraControl.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshKit.h"
#include "platform/scene/World.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ServerManger.h"

#include <string>
#include <vector>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;
namespace L = layout;

namespace {

constexpr float kBoardWidth = 1.2f;
constexpr float kRoomLeft = -16.0f, kRoomRight = 16.0f, kRoomFront = -30.0f;
constexpr float kWallThickness = 0.4f;
constexpr float kCounterSlab = 0.12f;
constexpr float kStandTopRadius = 0.8f;
constexpr float kStandPlate = 0.05f;
constexpr float kTableHeight = 0.9f;
constexpr float kTableRadius = 1.1f;

// The served cake stands on the stand's plate: ServerManger puts it this high.
static_assert(ServerManger::kCakeOnPlate.y == L::kCounterStandHeight);
// The camera's last view must still end on the far wall.
static_assert(L::kDiningFarWallZ - L::kDiningBackWallZ >= CameraControl::kSlideLength);

platform::MeshPtr CakeStandMesh() {
  std::vector<Piece> pieces;
  const float plateY = L::kCounterStandHeight - kStandPlate;
  pieces.push_back({MeshKit::Cone({.radius = 0.32f, .topRadius = 0.1f, .height = 0.08f, .segments = 12, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kPlate)});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.07f, .height = plateY, .segments = 8, .flat = true}), glm::mat4(1.0f),
                    Rgb(palette::kPlate)});
  pieces.push_back({MeshKit::Cylinder({.radius = kStandTopRadius, .height = kStandPlate, .segments = 18, .flat = true}),
                    Place({0, plateY, 0}), Rgb(palette::kPlate)});
  pieces.push_back({MeshKit::Torus({.radius = kStandTopRadius, .tubeRadius = 0.025f, .segments = 18, .rings = 3,
                                    .flat = true}),
                    Place({0, plateY + kStandPlate * 0.5f, 0}), Rgb(palette::kPlateRim)});
  return Model("CakeStand", pieces);
}

platform::MeshPtr FloorMesh() {
  std::vector<Piece> pieces;
  int board = 0;
  for (float x = kRoomLeft; x < kRoomRight; x += kBoardWidth, ++board)
    pieces.push_back(Block({x, -0.1f, kRoomFront}, {x + kBoardWidth - 0.03f, 0.0f, L::kDiningFarWallZ},
                           Rgb(board % 2 ? palette::kDiningBoard : palette::kDiningFloor)));
  return Model("DiningFloor", pieces);
}

// The back-bar behind the counter: the pass-through to the kitchen with the menu
// board above it. The room goes on beyond it.
platform::MeshPtr BackBarMesh() {
  std::vector<Piece> pieces;
  const float z = L::kDiningBackWallZ;
  // Wall to wall, so no floor shows beside it whatever the counter's width.
  const float left = kRoomLeft, right = kRoomRight;
  pieces.push_back(Block({left, 0, z}, {right, L::kDiningBackBarHeight, z + kWallThickness}, Rgb(palette::kDiningWall)));
  pieces.push_back(Block({left, 0, z - 0.08f}, {right, 0.45f, z}, Rgb(palette::kWallTrim)));
  pieces.push_back(Block({left, L::kDiningBackBarHeight - 0.2f, z - 0.08f}, {right, L::kDiningBackBarHeight, z},
                         Rgb(palette::kWallTrim)));
  pieces.push_back(Block({-1.6f, 0, z - 0.06f}, {1.6f, 3.6f, z}, Rgb(palette::kWood)));
  pieces.push_back(Block({-1.4f, 0, z - 0.08f}, {1.4f, 3.4f, z - 0.06f}, Rgb(palette::kWoodDark)));
  pieces.push_back(Block({-2.0f, 4.0f, z - 0.08f}, {2.0f, 5.9f, z}, Rgb(palette::kWood)));
  pieces.push_back(Block({-1.85f, 4.15f, z - 0.1f}, {1.85f, 5.75f, z - 0.08f}, Rgb(palette::kMenuBoard)));
  for (int line = 0; line < 3; ++line) {
    const float y = 5.35f - 0.42f * static_cast<float>(line);
    pieces.push_back(Block({-1.4f, y, z - 0.12f}, {0.6f - 0.3f * static_cast<float>(line), y + 0.1f, z - 0.1f},
                           Rgb(palette::kCreamWhite)));
    pieces.push_back(Block({1.0f, y, z - 0.12f}, {1.4f, y + 0.1f, z - 0.1f}, Rgb(palette::kSprinkle)));
  }
  return Model("DiningBackBar", pieces);
}

// The street side of the room, at its far end, with two windows.
platform::MeshPtr WallMesh() {
  std::vector<Piece> pieces;
  const float z = L::kDiningFarWallZ;
  pieces.push_back(Block({kRoomLeft, 0, z}, {kRoomRight, L::kWallHeight, z + kWallThickness}, Rgb(palette::kDiningWall)));
  pieces.push_back(Block({kRoomLeft, 0, z - 0.08f}, {kRoomRight, 0.45f, z}, Rgb(palette::kWallTrim)));
  constexpr float kWindowBottom = 3.4f, kWindowTop = 6.4f, kWindowHalf = 1.0f, kFrame = 0.16f;
  for (float centre : {-4.0f, 4.0f}) {
    pieces.push_back(Block({centre - kWindowHalf - kFrame, kWindowBottom - kFrame, z - 0.1f},
                           {centre + kWindowHalf + kFrame, kWindowTop + kFrame, z}, Rgb(palette::kCreamWhite)));
    pieces.push_back(Block({centre - kWindowHalf, kWindowBottom, z - 0.12f}, {centre + kWindowHalf, kWindowTop, z - 0.1f},
                           Rgb(palette::kGlass)));
    pieces.push_back(Block({centre - kFrame * 0.5f, kWindowBottom, z - 0.14f}, {centre + kFrame * 0.5f, kWindowTop, z - 0.1f},
                           Rgb(palette::kCreamWhite)));
  }
  return Model("DiningWall", pieces);
}

platform::MeshPtr CounterMesh() {
  std::vector<Piece> pieces;
  const float half = L::kCounterWidth * 0.5f;
  const float front = L::kCounterZ - L::kCounterDepth * 0.5f, back = L::kCounterZ + L::kCounterDepth * 0.5f;
  pieces.push_back(Block({-half, 0, front}, {half, L::kCounterTop - kCounterSlab, back}, Rgb(palette::kCounterFront)));
  pieces.push_back(Block({-half - 0.1f, L::kCounterTop - kCounterSlab, front - 0.12f}, {half + 0.1f, L::kCounterTop, back},
                         Rgb(palette::kCounterTop)));
  // Panels on the front, one under each slot.
  for (int i = 0; i < L::kCounterSlots; ++i) {
    const float x = (static_cast<float>(i) - (L::kCounterSlots - 1) * 0.5f) * L::kCounterSlotSpacing;
    pieces.push_back(Block({x - 0.6f, 0.2f, front - 0.04f}, {x + 0.6f, L::kCounterTop - 0.3f, front},
                           Rgb(palette::kWallTrim)));
  }
  return Model("Counter", pieces);
}

platform::MeshPtr SlotMatMesh() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cylinder({.radius = 0.72f, .height = 0.02f, .segments = 16, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kSlotMat)});
  return Model("SlotMat", pieces);
}

// A round table with four stools: the first table of the room.
platform::MeshPtr TableMesh() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cylinder({.radius = kTableRadius, .height = 0.1f, .segments = 16, .flat = true}),
                    Place({0, kTableHeight - 0.1f, 0}), Rgb(palette::kTableTop)});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.12f, .height = kTableHeight - 0.1f, .segments = 8, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kTableLeg)});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.5f, .height = 0.06f, .segments = 12, .flat = true}), glm::mat4(1.0f),
                    Rgb(palette::kTableLeg)});
  const platform::Mesh seat = MeshKit::Cylinder({.radius = 0.38f, .height = 0.12f, .segments = 12, .flat = true});
  const platform::Mesh leg = MeshKit::Cylinder({.radius = 0.07f, .height = 0.5f, .segments = 6, .flat = true});
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at = platform::Dir(45.0f + 90.0f * static_cast<float>(i)) * (kTableRadius + 0.55f);
    pieces.push_back({leg, Place(at), Rgb(palette::kTableLeg)});
    pieces.push_back({seat, Place(at + glm::vec3(0, 0.5f, 0)), Rgb(palette::kCounterFront)});
  }
  return Model("DiningTable", pieces);
}

}  // namespace

void RegisterCounterPlate(World& world) {
  auto mesh = CakeStandMesh();
  auto painted = PaintedMaterial();
  world.RegisterTemplate(kCounterPlateTemplate, [mesh, painted](World& w) {
    return AddMesh(w, kCounterPlateTemplate, nullptr, mesh, painted);
  });
}

DiningRoom BuildDiningRoom(World& world) {
  DiningRoom d;
  const platform::MaterialPtr painted = PaintedMaterial();
  d.root = world.CreateObject("Dining");
  d.root->transform().SetPosition(L::kDiningOrigin);

  d.camera = AddEmpty(world, "Camera", d.root, L::kDiningCameraOffset);
  d.camera->transform().SetEulerAngles({L::kDiningCameraPitch, 0.0f, 0.0f});
  d.camera->AddComponent<platform::Camera>()->fieldOfView = L::kCameraFieldOfView;
  d.camera->AddComponent<CameraControl>();
  d.camera->SetActive(false);

  AddMesh(world, "Floor", d.root, FloorMesh(), painted);
  AddMesh(world, "Wall", d.root, WallMesh(), painted);
  AddMesh(world, "BackBar", d.root, BackBarMesh(), painted);

  SceneObject* counter = AddMesh(world, "Counter", d.root, CounterMesh(), painted);
  const platform::MeshPtr mat = SlotMatMesh();
  for (int i = 0; i < L::kCounterSlots; ++i) {
    const float x = (static_cast<float>(i) - (L::kCounterSlots - 1) * 0.5f) * L::kCounterSlotSpacing;
    SceneObject* slot = AddEmpty(world, "Slot" + std::to_string(i), counter, {x, L::kCounterTop, L::kCounterZ});
    slot->AddComponent<CakeAnchor>();
    AddMesh(world, "Mat", slot, mat, painted);
    d.slots.push_back(slot);
  }

  SceneObject* tables = world.CreateObject("Tables", d.root);
  d.table = AddMesh(world, "Table0", tables, TableMesh(), painted, L::kFirstTable);
  return d;
}

}  // namespace content
