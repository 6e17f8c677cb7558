#include "content/Kitchen.h"

#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "content/Station.h"
#include "kitchen/TableScript.h"
#include "kitchen/UnlockPlate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/World.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;
namespace L = layout;

namespace {

constexpr float kTileSize = 2.0f;
constexpr float kFloorLeft = -16.0f, kFloorRight = 16.0f, kFloorFront = -14.0f;
constexpr float kWallThickness = 0.4f;
constexpr float kTableThickness = 0.14f;
constexpr float kLegSize = 0.22f;
constexpr float kWorktopLeft = -7.0f, kWorktopRight = 7.0f;
constexpr float kWorktopSlab = 0.12f;
constexpr float kDoorWidth = 1.75f;
constexpr float kShelfWidth = 3.6f, kShelfDepth = 0.75f, kShelfThickness = 0.14f;

// A station marker: its ring, the price board behind the ring's middle and its label.
constexpr int kMarkerDashes = 12;
constexpr float kMarkerRingRadius = 0.95f;            // the board of the station to come
constexpr float kMarkerPostZ = 0.2f;
constexpr float kMarkerBoardHeight = 1.15f;
constexpr glm::vec2 kMarkerBoardSize{2.3f, 0.72f};    // wide enough for "$ 20.0k"
constexpr float kMarkerBoardTilt = L::kKitchenCameraPitch;  // leant back as far as the camera looks down: facing it
constexpr float kMarkerFontSize = 0.5f;
constexpr glm::vec3 kMarkerCollider{2.3f, 1.8f, 2.3f};
constexpr uint32_t kChalkboard = 0x3E4A47;            // dark, so that green and red prices both read
constexpr uint32_t kCounterStone = 0xB9C3C6;          // the worktops: the white boards stand out on them

platform::MeshPtr FloorMesh() {
  std::vector<Piece> pieces;
  int row = 0;
  for (float z = kFloorFront; z < L::kBackWallZ; z += kTileSize, ++row) {
    int column = 0;
    for (float x = kFloorLeft; x < kFloorRight; x += kTileSize, ++column)
      pieces.push_back(TopOf({x, -0.1f, z}, {x + kTileSize, 0.0f, z + kTileSize},
                             Rgb((row + column) % 2 ? palette::kFloorTile : palette::kFloor)));
  }
  return Model("KitchenFloor", pieces);
}

platform::MeshPtr WallMesh() {
  std::vector<Piece> pieces;
  const float z = L::kBackWallZ;
  pieces.push_back(Block({kFloorLeft, 0, z}, {kFloorRight, L::kWallHeight, z + kWallThickness}, Rgb(palette::kWall)));
  pieces.push_back(Block({kFloorLeft, 0, z - 0.08f}, {kFloorRight, 0.45f, z}, Rgb(palette::kWallTrim)));
  // A window between the shelves, its frame standing a little proud of the wall.
  constexpr float kWindowBottom = L::kShelfHeight + 0.5f, kWindowTop = L::kWallHeight - 0.7f, kWindowHalf = 1.5f,
                  kFrame = 0.16f;
  pieces.push_back(Block({-kWindowHalf - kFrame, kWindowBottom - kFrame, z - 0.1f},
                         {kWindowHalf + kFrame, kWindowTop + kFrame, z}, Rgb(palette::kAwningB)));
  pieces.push_back(Block({-kWindowHalf, kWindowBottom, z - 0.12f}, {kWindowHalf, kWindowTop, z - 0.1f},
                         Rgb(palette::kGlass)));
  pieces.push_back(Block({-kFrame * 0.5f, kWindowBottom, z - 0.14f}, {kFrame * 0.5f, kWindowTop, z - 0.1f},
                         Rgb(palette::kAwningB)));
  pieces.push_back(Block({-kWindowHalf, (kWindowBottom + kWindowTop) * 0.5f - kFrame * 0.5f, z - 0.14f},
                         {kWindowHalf, (kWindowBottom + kWindowTop) * 0.5f + kFrame * 0.5f, z - 0.1f},
                         Rgb(palette::kAwningB)));
  // The two shelves, for the topping jar and the shop display.
  for (float centre : {L::kToppingJar.x, L::kShopDisplay.x}) {
    const float y = L::kShelfHeight;
    pieces.push_back(Block({centre - kShelfWidth * 0.5f, y - kShelfThickness, z - kShelfDepth},
                           {centre + kShelfWidth * 0.5f, y, z}, Rgb(palette::kWood)));
    for (float side : {-1.0f, 1.0f})
      pieces.push_back(Block({centre + side * kShelfWidth * 0.35f - 0.06f, y - 0.6f, z - 0.3f},
                             {centre + side * kShelfWidth * 0.35f + 0.06f, y - kShelfThickness, z},
                             Rgb(palette::kWoodDark)));
  }
  return Model("KitchenWall", pieces);
}

// The three worktops, each a step higher than the one in front of it, with cupboard
// doors on the part of its front that shows over the lower one.
platform::MeshPtr WorktopMesh() {
  std::vector<Piece> pieces;
  const platform::Mesh knob = MeshKit::Sphere({.radius = 0.06f, .segments = 6, .rings = 3, .flat = true});
  for (int row = 0; row < L::kStationRows; ++row) {
    const float top = L::kWorktopTops[row];
    const float front = L::kStationRowZ[row] - L::kWorktopDepth * 0.5f;
    const float back = front + L::kWorktopDepth;
    const float foot = row == 0 ? 0.0f : L::kWorktopTops[row - 1];  // the lower worktop hides the rest
    pieces.push_back(Block({kWorktopLeft, 0, front}, {kWorktopRight, top - kWorktopSlab, back}, Rgb(palette::kCabinet)));
    pieces.push_back(Block({kWorktopLeft - 0.1f, top - kWorktopSlab, front - 0.1f}, {kWorktopRight + 0.1f, top, back},
                           Rgb(kCounterStone)));
    for (float x = kWorktopLeft + kDoorWidth; x < kWorktopRight - 0.01f; x += kDoorWidth)
      pieces.push_back(Block({x - 0.02f, foot + 0.08f, front - 0.02f}, {x + 0.02f, top - kWorktopSlab - 0.06f, front},
                             Rgb(palette::kCabinetDark)));
    const float knobHeight = foot + (top - kWorktopSlab - foot) * 0.62f;
    for (float x = kWorktopLeft + kDoorWidth * 0.5f; x < kWorktopRight; x += kDoorWidth)
      pieces.push_back({knob, Place({x + 0.55f, knobHeight, front - 0.03f}), Rgb(palette::kSteelDark)});
  }
  return Model("Worktops", pieces);
}

// The middle of the price board's face, a little out from it so that the board never
// hides its own price. The board stands on its lower edge, leant back by its tilt.
glm::vec3 MarkerBoardFace() {
  constexpr float kOut = 0.1f;
  const float tilt = glm::radians(kMarkerBoardTilt);
  const glm::vec3 up{0.0f, std::cos(tilt), std::sin(tilt)};
  const glm::vec3 out{0.0f, std::sin(tilt), -std::cos(tilt)};
  return glm::vec3(0.0f, kMarkerBoardHeight, kMarkerPostZ) + up * (kMarkerBoardSize.y * 0.5f) + out * kOut;
}

// A station for sale: a dashed ring where its board will stand and, behind, a
// chalkboard on a post turned to the camera, which the price is written on. The
// special stations' ring and frame are gold, as their boards will be.
platform::MeshPtr MarkerMesh(bool special) {
  std::vector<Piece> pieces;
  const glm::vec4 accent = Rgb(special ? palette::kCoinEdge : palette::kMarkerSign);
  const platform::Mesh dash = MeshKit::Box({0.34f, 0.03f, 0.12f});
  for (int i = 0; i < kMarkerDashes; ++i) {
    const float a = 360.0f / kMarkerDashes * static_cast<float>(i);
    pieces.push_back({dash, Place(platform::Dir(a) * kMarkerRingRadius, glm::vec3(1.0f), {0, a + 90.0f, 0}), accent});
  }
  pieces.push_back({MeshKit::Cylinder({.radius = 0.05f, .height = kMarkerBoardHeight, .segments = 6, .flat = true}),
                    Place({0, 0, kMarkerPostZ}), Rgb(palette::kWoodDark)});
  const glm::vec3 tilt{kMarkerBoardTilt, 0.0f, 0.0f};
  const glm::vec3 board{0.0f, kMarkerBoardHeight, kMarkerPostZ};
  pieces.push_back({MeshKit::Box({kMarkerBoardSize.x + 0.14f, kMarkerBoardSize.y + 0.14f, 0.06f}),
                    Place(board, glm::vec3(1.0f), tilt), accent});
  pieces.push_back({MeshKit::Box({kMarkerBoardSize.x, kMarkerBoardSize.y, 0.08f}), Place(board, glm::vec3(1.0f), tilt),
                    Rgb(kChalkboard)});
  return Model(special ? "SpecialStationMarker" : "StationMarker", pieces);
}

// The sliding table: a long plank on legs with a rail along its front.
platform::MeshPtr TableMesh() {
  std::vector<Piece> pieces;
  const float top = L::kTableTop;
  pieces.push_back(Block({L::kTableLeft, top - kTableThickness, L::kTableFront}, {L::kTableRight, top, L::kTableBack},
                         Rgb(palette::kWood)));
  pieces.push_back(Block({L::kTableLeft, top - kTableThickness - 0.12f, L::kTableFront},
                         {L::kTableRight, top - kTableThickness, L::kTableFront + 0.12f}, Rgb(palette::kWoodDark)));
  for (float x = L::kTableLeft + 0.4f; x < L::kTableRight; x += 4.0f)
    for (float z : {L::kTableFront + 0.3f, L::kTableBack - 0.3f})
      pieces.push_back(Block({x, 0, z - kLegSize * 0.5f}, {x + kLegSize, top - kTableThickness, z + kLegSize * 0.5f},
                             Rgb(palette::kWoodDark)));
  return Model("SlidingTable", pieces);
}

// The shop display, built at the size it has after its pop (it rests at 0.46 of its
// model): a pink counter with a glass case of cakes under a striped awning.
platform::MeshPtr ShopDisplayMesh() {
  constexpr float u = 1.0f / L::kShopDisplayRestScale;  // model units per world unit
  std::vector<Piece> pieces;
  pieces.push_back(Block(glm::vec3(-1.2f, 0.0f, -0.45f) * u, glm::vec3(1.2f, 0.55f, 0.45f) * u, Rgb(palette::kAwningA)));
  pieces.push_back(Block(glm::vec3(-1.1f, 0.55f, -0.38f) * u, glm::vec3(1.1f, 1.3f, 0.38f) * u, Rgb(palette::kGlass)));
  const platform::Mesh cake = MeshKit::Dome({.radius = 0.22f * u, .segments = 8, .rings = 2, .flat = true});
  const uint32_t cakes[] = {palette::kCreamPink, palette::kSponge, palette::kMacaronGreen};
  for (int i = 0; i < 3; ++i)
    pieces.push_back({cake, Place(glm::vec3(-0.7f + 0.7f * static_cast<float>(i), 0.6f, -0.2f) * u), Rgb(cakes[i])});
  // The awning: stripes tilted out over the front.
  constexpr int kStripes = 6;
  const float stripe = 2.6f / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    const float x = -1.3f + stripe * (static_cast<float>(i) + 0.5f);
    pieces.push_back({MeshKit::Box(glm::vec3(stripe, 0.08f, 0.7f) * u),
                      Place(glm::vec3(x, 1.45f, -0.2f) * u, glm::vec3(1.0f), {-18, 0, 0}),
                      Rgb(i % 2 ? palette::kAwningB : palette::kAwningA)});
  }
  pieces.push_back(Block(glm::vec3(-0.7f, 1.55f, -0.05f) * u, glm::vec3(0.7f, 1.95f, 0.05f) * u, Rgb(palette::kPanel)));
  return Model("ShopDisplay", pieces);
}

// An open jar heaped with toppings: where the decorations come flying from.
platform::MeshPtr ToppingJarMesh() {
  constexpr float kRadius = 0.42f, kHeight = 0.95f;
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cylinder({.radius = kRadius, .height = kHeight, .segments = 12, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kJar)});
  pieces.push_back({MeshKit::Torus({.radius = kRadius, .tubeRadius = 0.05f, .segments = 12, .rings = 3, .flat = true}),
                    Place({0, kHeight, 0}), Rgb(palette::kWallTrim)});
  pieces.push_back({MeshKit::Cylinder({.radius = kRadius + 0.01f, .height = 0.3f, .segments = 12, .flat = true}),
                    Place({0, 0.3f, 0}), Rgb(palette::kCreamPink)});
  const platform::Mesh ball = MeshKit::Sphere({.radius = 0.11f, .segments = 7, .rings = 4, .flat = true});
  struct Topping { glm::vec3 at; uint32_t colour; };
  const Topping heap[] = {{{-0.18f, 0.0f, 0.1f}, palette::kCherry},    {{0.17f, 0.02f, -0.05f}, palette::kBlueberry},
                          {{0.0f, 0.05f, 0.2f}, palette::kSprinkle},   {{0.02f, 0.12f, -0.08f}, palette::kStrawberry},
                          {{-0.1f, 0.1f, -0.2f}, palette::kMint},      {{0.2f, 0.0f, 0.2f}, palette::kCherry}};
  for (const Topping& t : heap) pieces.push_back({ball, Place(t.at + glm::vec3(0, kHeight, 0)), Rgb(t.colour)});
  return Model("ToppingJar", pieces);
}

std::string StationName(int level) { return "Station" + std::to_string(level + 1); }

// The station that marker `level` is replaced by, as a template "Stations/Station<level + 1>":
// built at the origin, put where the marker stood.
platform::Template RegisterStationTemplate(World& world, int level) {
  const std::string name = StationName(level);
  const bool special = L::kSpecialMarker[level];
  std::string path = "Stations/" + name;
  world.RegisterTemplate(path, [name, special](World& w) {
    return BuildStation(w, nullptr, {.name = name, .position = glm::vec3(0.0f), .special = special});
  });
  return platform::Template{std::move(path)};
}

SceneObject* BuildMarker(World& world, SceneObject* stations, int level, const platform::MaterialPtr& painted) {
  const bool special = L::kSpecialMarker[level];
  SceneObject* marker = AddMesh(world, "Marker" + std::to_string(level), stations, MarkerMesh(special), painted,
                                L::StationSpot(L::kMarkerSpots[level]));
  auto* collider = marker->AddComponent<platform::BoxCollider>();
  collider->size = kMarkerCollider;
  collider->center = {0.0f, kMarkerCollider.y * 0.5f, 0.0f};
  auto* unlock = marker->AddComponent<UnlockPlate>();
  unlock->Level = level;
  unlock->PlatePrefab = RegisterStationTemplate(world, level);
  SceneObject* price = AddEmpty(world, "Price", marker, MarkerBoardFace());
  auto* label = price->AddComponent<platform::TextLabel3D>();
  label->fontSize = kMarkerFontSize;
  unlock->text = label;
  return marker;
}

}  // namespace

Kitchen BuildKitchen(World& world, const CakeKinds& kinds) {
  Kitchen k;
  const platform::MaterialPtr painted = PaintedMaterial();
  k.root = world.CreateObject("Kitchen");

  k.camera = AddEmpty(world, "Camera", k.root, L::kKitchenCamera);
  k.camera->transform().SetEulerAngles({L::kKitchenCameraPitch, 0.0f, 0.0f});
  k.camera->AddComponent<platform::Camera>()->fieldOfView = L::kCameraFieldOfView;

  // The floor has nothing under it to shadow: its boards would only fill the shadow map.
  AddMesh(world, "Floor", k.root, FloorMesh(), painted)->GetComponent<platform::MeshRenderer>()->castShadows = false;
  AddMesh(world, "Wall", k.root, WallMesh(), painted);
  // The worktops stand on the floor and shade nothing but one another's tops, which they must not.
  AddMesh(world, "Worktops", k.root, WorktopMesh(), painted)->GetComponent<platform::MeshRenderer>()->castShadows = false;

  k.table = AddMesh(world, "Table", k.root, TableMesh(), painted);
  auto* collider = k.table->AddComponent<platform::BoxCollider>();
  collider->size = {L::kTableRight - L::kTableLeft, L::kTableTop, L::kTableBack - L::kTableFront};
  collider->center = {(L::kTableLeft + L::kTableRight) * 0.5f, L::kTableTop * 0.5f,
                      (L::kTableFront + L::kTableBack) * 0.5f};
  k.table->AddComponent<TableScript>()->speed = L::kTableDragSpeed;
  k.anchor = AddEmpty(world, "Anchor", k.table, L::kLineupAnchor);

  // The row at start: the base kinds in turn, each plate on its own slot.
  SceneObject* plates = world.CreateObject("Plates", k.root);
  for (int i = 0; i < L::kPlacedPlates && !kinds.base.empty(); ++i) {
    SceneObject* plate = world.Instantiate(kinds.base[static_cast<size_t>(i) % kinds.base.size()], plates);
    plate->SetName("Plate" + std::to_string(i));
    plate->transform().SetPosition(L::kLineupAnchor + glm::vec3(L::kSlotSpacing * static_cast<float>(i), 0.0f, 0.0f));
    k.plates.push_back(plate);
  }

  SceneObject* stations = world.CreateObject("Stations", k.root);
  k.station = BuildStation(world, stations, {.name = "Station0", .position = L::kStation0, .special = false});
  for (int level = 0; level < L::kStationMarkers; ++level) k.markers.push_back(BuildMarker(world, stations, level, painted));

  SceneObject* shop = world.CreateObject("Shop", k.root);
  k.shopDisplay = AddMesh(world, "Display", shop, ShopDisplayMesh(), painted, L::kShopDisplay);
  k.shopDisplay->transform().SetLocalScale(glm::vec3(L::kShopDisplayRestScale));
  k.shopPoint = AddEmpty(world, "Point", shop, L::kShopPoint);

  SceneObject* jar = AddMesh(world, "ToppingJar", k.root, ToppingJarMesh(), painted, L::kToppingJar);
  k.decorationStart = AddEmpty(world, "Spout", jar, L::kDecorationStart - L::kToppingJar);
  return k;
}

}  // namespace content
