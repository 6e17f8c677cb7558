#include "content/DiningRoom.h"

#include "ambience/ChangeImage.h"
#include "camera/CameraControl.h"
#include "content/Characters.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/World.h"
#include "restaurant/AddServer.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ChairScript.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/UnlockTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;
namespace L = layout;

namespace {

constexpr float kBoardWidth = 1.25f;
constexpr float kCounterSlab = 0.12f;
constexpr float kCounterOverhang = 0.12f;  // the top's lip over the front panels
constexpr float kStandTopRadius = 0.8f;
constexpr float kStandPlate = 0.05f;
constexpr float kWallHeight = 9.0f;

// A slot's tap box reaches from the counter top over the tallest cake, raised as
// a selected one is, so that a finger on the cake lands on the slot.
constexpr glm::vec3 kSlotCollider{1.4f, 2.9f, 1.4f};

constexpr float kTableTop = 0.9f;       // height of every table top
constexpr float kSeatHeight = 0.5f;     // chairs and sofas
constexpr float kWaiterStandOff = 0.8f; // a cleaning waiter stands this far behind the table's edge
constexpr float kMarkerStandHalf = 0.25f;  // the sign post of a marker, in the walkers' way
constexpr glm::vec3 kMarkerCollider{2.2f, 2.0f, 2.2f};
constexpr float kMarkerLabelHeight = 2.3f;
constexpr float kMarkerFontSize = 0.7f;
constexpr glm::vec3 kBellGlintAt{0.32f, 1.72f, 0.0f};  // by the bell's knob, under the price
constexpr float kBellGlintSize = 0.45f;

// The street wall: two shop windows either side of the door.
constexpr float kWindowBottom = 0.9f, kWindowTop = 3.6f, kDoorTop = 3.2f;
constexpr float kWindowInner = 2.6f, kWindowOuter = 6.3f;  // |x| of a window's edges

// The walkable floor is built at this resolution; walkers are this wide.
constexpr float kNavCell = 0.1f;
constexpr float kWalkerRadius = 0.35f;

// The served cake stands on the stand's plate: ServerManger puts it this high.
static_assert(ServerManger::kCakeOnPlate.y == L::kCounterStandHeight);
// The camera's last view must still end on the street wall.
static_assert(L::kDiningFarWallZ - (L::kDiningCameraOffset.z + CameraControl::kSlideLength) > 12.0f);
static_assert(L::kQueueHead.x + (L::kQueueRow - 1) * L::kQueueSpacing < L::kDiningRoomHalfWidth - kWalkerRadius);

// --- the tables ------------------------------------------------------------------------------

enum class TableKind { Round4, Square2, Booth4, Booth2 };

// A seat: where the customer sits (local, on the floor) and the way it faces.
struct Seat {
  glm::vec3 at;
  float yaw;  // degrees about up
};

struct TableShape {
  const char* name;
  glm::vec3 halfTop;        // half the table top's footprint (x, z); y unused
  std::vector<Seat> seats;
  bool sofa;                // sofa seats: part of the table's model, no chairs
};

TableShape ShapeOf(TableKind kind) {
  switch (kind) {
    case TableKind::Round4: {
      TableShape s{"Round", {1.1f, 0.0f, 1.1f}, {}, false};
      // Two chairs on each side leave the back free for the waiter and the front open to view.
      for (float a : {72.0f, 108.0f, 252.0f, 288.0f}) s.seats.push_back({platform::Dir(a) * 1.7f, a + 180.0f});
      return s;
    }
    case TableKind::Square2:
      return {"Square", {0.7f, 0.0f, 0.7f}, {{{-1.2f, 0, 0}, 90.0f}, {{1.2f, 0, 0}, 270.0f}}, false};
    case TableKind::Booth4:
      return {"Booth", {0.65f, 0.0f, 1.2f},
              {{{-1.2f, 0, -0.6f}, 90.0f}, {{-1.2f, 0, 0.6f}, 90.0f}, {{1.2f, 0, -0.6f}, 270.0f},
               {{1.2f, 0, 0.6f}, 270.0f}},
              true};
    case TableKind::Booth2:
      return {"Nook", {0.6f, 0.0f, 0.6f}, {{{-1.1f, 0, 0}, 90.0f}, {{1.1f, 0, 0}, 270.0f}}, true};
  }
  return {};
}

struct TablePlace {
  glm::vec3 at;
  TableKind kind;
};

// Table 0 and table 1 before the counter; then five rows of two beyond the hatch,
// mixing round tables, tables for two and sofa booths.
std::vector<TablePlace> TablePlaces() {
  const TableKind far[] = {TableKind::Square2, TableKind::Booth4, TableKind::Round4, TableKind::Booth2,
                           TableKind::Booth4,  TableKind::Round4, TableKind::Round4, TableKind::Booth2,
                           TableKind::Square2, TableKind::Round4};
  std::vector<TablePlace> places = {{{-L::kTableColumnX, 0, L::kFirstTablesZ}, TableKind::Round4},
                                    {{L::kTableColumnX, 0, L::kFirstTablesZ}, TableKind::Round4}};
  for (int i = 0; i < 10; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * L::kTableColumnX;
    places.push_back({{x, 0, L::kFarTablesZ + L::kTableRowSpacing * static_cast<float>(i / 2)}, far[i]});
  }
  return places;
}

Piece Cylinder(float radius, float height, const glm::vec3& at, uint32_t colour, int segments = 14) {
  return {MeshKit::Cylinder({.radius = radius, .height = height, .segments = segments, .flat = true}), Place(at),
          Rgb(colour)};
}

// A sofa bench along z at `x`, its back on the far side from the table.
void AddSofa(std::vector<Piece>& pieces, float x, float halfLength, uint32_t colour) {
  const float side = x < 0 ? -1.0f : 1.0f;
  const float inner = x - side * 0.35f, outer = x + side * 0.4f;
  const float lo = std::min(inner, outer), hi = std::max(inner, outer);
  pieces.push_back(Block({lo, 0.0f, -halfLength}, {hi, kSeatHeight, halfLength}, Rgb(colour)));
  const float backLo = side < 0 ? lo : hi - 0.25f, backHi = side < 0 ? lo + 0.25f : hi;
  pieces.push_back(Block({backLo, kSeatHeight, -halfLength}, {backHi, 1.35f, halfLength}, Rgb(colour)));
  pieces.push_back(Block({lo - 0.02f, kSeatHeight - 0.06f, -halfLength - 0.05f},
                         {hi + 0.02f, kSeatHeight + 0.04f, -halfLength}, Rgb(palette::kCreamWhite)));
}

platform::MeshPtr TableMesh(TableKind kind) {
  const TableShape shape = ShapeOf(kind);
  std::vector<Piece> pieces;
  if (kind == TableKind::Round4) {
    pieces.push_back(Cylinder(shape.halfTop.x, 0.1f, {0, kTableTop - 0.1f, 0}, palette::kTableTop, 18));
    pieces.push_back(Cylinder(0.12f, kTableTop - 0.1f, {0, 0, 0}, palette::kTableLeg, 8));
    pieces.push_back(Cylinder(0.5f, 0.06f, {0, 0, 0}, palette::kTableLeg, 12));
  } else {
    const glm::vec3 h = shape.halfTop;
    pieces.push_back(Block({-h.x, kTableTop - 0.1f, -h.z}, {h.x, kTableTop, h.z}, Rgb(palette::kTableTop)));
    pieces.push_back(Block({-h.x, kTableTop - 0.14f, -h.z}, {h.x, kTableTop - 0.1f, h.z}, Rgb(palette::kTableLeg)));
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 leg{sx * (h.x - 0.1f), 0, sz * (h.z - 0.1f)};
        pieces.push_back(Block(leg - glm::vec3(0.05f, 0, 0.05f), leg + glm::vec3(0.05f, kTableTop - 0.1f, 0.05f),
                               Rgb(palette::kTableLeg)));
      }
  }
  if (shape.sofa) {
    const uint32_t colour = kind == TableKind::Booth4 ? palette::kSofaRose : palette::kSofaMint;
    const float halfLength = shape.halfTop.z + 0.1f;
    AddSofa(pieces, shape.seats.front().at.x, halfLength, colour);
    AddSofa(pieces, shape.seats.back().at.x, halfLength, colour);
  }
  return Model(std::string("DiningTable") + shape.name, pieces);
}

// A chair modelled facing +z: the customer sits looking that way.
platform::MeshPtr ChairMesh() {
  std::vector<Piece> pieces;
  pieces.push_back(Block({-0.32f, kSeatHeight - 0.08f, -0.3f}, {0.32f, kSeatHeight, 0.3f}, Rgb(palette::kCounterFront)));
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      pieces.push_back(Block({sx * 0.26f - 0.03f, 0, sz * 0.24f - 0.03f},
                             {sx * 0.26f + 0.03f, kSeatHeight - 0.08f, sz * 0.24f + 0.03f}, Rgb(palette::kTableLeg)));
  pieces.push_back(Block({-0.32f, kSeatHeight, -0.32f}, {0.32f, 1.2f, -0.24f}, Rgb(palette::kTableLeg)));
  return Model("DiningChair", pieces);
}

platform::MeshPtr VaseMesh() {
  std::vector<Piece> pieces;
  pieces.push_back(Cylinder(0.09f, 0.22f, {0, 0, 0}, palette::kGlass, 8));
  pieces.push_back({MeshKit::Sphere({.radius = 0.1f, .segments = 6, .rings = 4, .flat = true}),
                    Place({0.0f, 0.34f, 0.0f}), Rgb(palette::kCreamPink)});
  pieces.push_back({MeshKit::Sphere({.radius = 0.07f, .segments = 6, .rings = 4, .flat = true}),
                    Place({0.08f, 0.3f, 0.04f}), Rgb(palette::kSprinkle)});
  pieces.push_back(Cylinder(0.012f, 0.14f, {0, 0.2f, 0}, palette::kStem, 4));
  return Model("Vase", pieces);
}

// What a meal leaves: a used plate with crumbs and a fork.
platform::MeshPtr LeftoversMesh() {
  std::vector<Piece> pieces;
  pieces.push_back(Cylinder(0.42f, 0.03f, {0, 0, 0}, palette::kPlate, 16));
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 at = platform::Dir(72.0f * static_cast<float>(i) + 20.0f) * (0.12f + 0.04f * static_cast<float>(i));
    pieces.push_back({MeshKit::Sphere({.radius = 0.045f, .segments = 5, .rings = 3, .flat = true}),
                      Place(at + glm::vec3(0, 0.04f, 0)), Rgb(i % 2 ? palette::kSponge : palette::kCreamPink)});
  }
  pieces.push_back(Block({0.15f, 0.03f, -0.3f}, {0.2f, 0.05f, 0.1f}, Rgb(palette::kSteel)));
  return Model("Leftovers", pieces);
}

// A table marker: a dashed ring where the table will stand and a sign post in its
// middle under the price.
platform::MeshPtr MarkerMesh(uint32_t signColour) {
  std::vector<Piece> pieces;
  const platform::Mesh dash = MeshKit::Box({0.42f, 0.03f, 0.14f});
  for (int i = 0; i < 12; ++i) {
    const float a = 30.0f * static_cast<float>(i);
    pieces.push_back({dash, Place(platform::Dir(a) * 1.25f, glm::vec3(1.0f), {0, a + 90.0f, 0}),
                      Rgb(palette::kMarker)});
  }
  pieces.push_back(Cylinder(kMarkerStandHalf, 0.08f, {0, 0, 0}, palette::kWoodDark, 10));
  pieces.push_back(Cylinder(0.05f, 1.3f, {0, 0, 0}, palette::kWoodDark, 6));
  pieces.push_back(Block({-0.55f, 1.2f, -0.05f}, {0.55f, 1.8f, 0.05f}, Rgb(signColour)));
  pieces.push_back(Block({-0.12f, 1.44f, -0.07f}, {0.12f, 1.56f, -0.05f}, Rgb(palette::kCreamWhite)));
  pieces.push_back(Block({-0.04f, 1.36f, -0.07f}, {0.04f, 1.64f, -0.05f}, Rgb(palette::kCreamWhite)));
  return Model("Marker", pieces);
}

// --- the room ----------------------------------------------------------------------------------

platform::MeshPtr CakeStandMesh() {
  std::vector<Piece> pieces;
  const float plateY = L::kCounterStandHeight - kStandPlate;
  pieces.push_back({MeshKit::Cone({.radius = 0.32f, .topRadius = 0.1f, .height = 0.08f, .segments = 12, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kPlate)});
  pieces.push_back(Cylinder(0.07f, plateY, {0, 0, 0}, palette::kPlate, 8));
  pieces.push_back(Cylinder(kStandTopRadius, kStandPlate, {0, plateY, 0}, palette::kPlate, 18));
  pieces.push_back({MeshKit::Torus({.radius = kStandTopRadius, .tubeRadius = 0.025f, .segments = 18, .rings = 3,
                                    .flat = true}),
                    Place({0, plateY + kStandPlate * 0.5f, 0}), Rgb(palette::kPlateRim)});
  return Model("CakeStand", pieces);
}

platform::MeshPtr FloorMesh() {
  std::vector<Piece> pieces;
  int board = 0;
  const float w = L::kDiningRoomHalfWidth;
  for (float x = -w; x < w - 0.01f; x += kBoardWidth, ++board)
    pieces.push_back(Block({x, -0.1f, L::kDiningNearWallZ}, {std::min(x + kBoardWidth, w) - 0.03f, 0.0f, L::kDiningFarWallZ},
                           Rgb(board % 2 ? palette::kDiningBoard : palette::kDiningFloor)));
  // The door's sill joins the boards to the sidewalk.
  pieces.push_back(Block({-L::kDoorHalfWidth, -0.1f, L::kDiningFarWallZ - 0.05f},
                         {L::kDoorHalfWidth, 0.01f, L::kStreetFront + 0.05f}, Rgb(palette::kWood)));
  // A rug under the tables beyond the hatch.
  pieces.push_back(Block({-1.0f, 0.0f, 9.0f}, {1.0f, 0.015f, 34.0f}, Rgb(palette::kRug)));
  return Model("DiningFloor", pieces);
}

// The hatch to the kitchen behind the counter, with the menu board over it: as wide
// as the counter, so that the floor goes on beside it.
platform::MeshPtr BackBarMesh() {
  std::vector<Piece> pieces;
  const float z = L::kDiningBackWallZ, back = z + L::kDiningBackBarDepth;
  const float half = L::kCounterWidth * 0.5f + 0.1f, top = L::kDiningBackBarHeight;
  pieces.push_back(Block({-half, 0, z}, {half, top, back}, Rgb(palette::kDiningWall)));
  pieces.push_back(Block({-half - 0.05f, top - 0.25f, z - 0.06f}, {half + 0.05f, top, back + 0.06f}, Rgb(palette::kWallTrim)));
  // The hatch: a warm-lit opening with a shelf for the plates.
  pieces.push_back(Block({-2.4f, 1.2f, z - 0.04f}, {2.4f, 2.3f, z}, Rgb(palette::kWood)));
  pieces.push_back(Block({-2.25f, 1.3f, z - 0.06f}, {2.25f, 2.2f, z - 0.04f}, Rgb(palette::kHatchLight)));
  pieces.push_back(Block({-2.4f, 1.2f, z - 0.3f}, {2.4f, 1.3f, z}, Rgb(palette::kWoodDark)));
  // The menu board above it.
  pieces.push_back(Block({-2.2f, 2.45f, z - 0.08f}, {2.2f, 3.55f, z}, Rgb(palette::kWood)));
  pieces.push_back(Block({-2.05f, 2.55f, z - 0.1f}, {2.05f, 3.45f, z - 0.08f}, Rgb(palette::kMenuBoard)));
  for (int line = 0; line < 3; ++line) {
    const float y = 3.22f - 0.26f * static_cast<float>(line);
    pieces.push_back(Block({-1.7f, y, z - 0.12f}, {0.7f - 0.3f * static_cast<float>(line), y + 0.08f, z - 0.1f},
                           Rgb(palette::kCreamWhite)));
    pieces.push_back(Block({1.1f, y, z - 0.12f}, {1.6f, y + 0.08f, z - 0.1f}, Rgb(palette::kSprinkle)));
  }
  return Model("DiningBackBar", pieces);
}

// The side walls, the street wall with the door and the window frames, and a few
// pictures: everything of the room's shell but its glass.
platform::MeshPtr WallMesh() {
  std::vector<Piece> pieces;
  const float w = L::kDiningRoomHalfWidth, t = L::kDiningWallThickness;
  const float nearZ = L::kDiningNearWallZ, farZ = L::kDiningFarWallZ;
  const glm::vec4 wall = Rgb(palette::kDiningWall), trim = Rgb(palette::kWallTrim), frame = Rgb(palette::kCreamWhite);
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * w, outer = side * (w + t);
    pieces.push_back(Block({std::min(inner, outer), 0, nearZ}, {std::max(inner, outer), kWallHeight, farZ + t}, wall));
    const float skirt = inner - side * 0.06f;
    pieces.push_back(Block({std::min(inner, skirt), 0, nearZ}, {std::max(inner, skirt), 0.45f, farZ}, trim));
    // A picture between each pair of rows, facing the room.
    for (float z = 8.5f; z < farZ - 4.0f; z += 10.0f) {
      const float face = inner - side * 0.08f;
      pieces.push_back(Block({std::min(inner, face), 2.4f, z - 1.0f}, {std::max(inner, face), 4.0f, z + 1.0f}, Rgb(palette::kWood)));
      const float art = inner - side * 0.1f;
      pieces.push_back(Block({std::min(face, art), 2.55f, z - 0.85f}, {std::max(face, art), 3.85f, z + 0.85f},
                             Rgb(static_cast<int>(z) % 20 < 10 ? palette::kCreamPink : palette::kCreamMint)));
    }
  }
  // The street wall, around its two windows and the door.
  const float z = farZ, back = farZ + t;
  pieces.push_back(Block({-w, kWindowTop, z}, {w, kWallHeight, back}, wall));
  pieces.push_back(Block({-w, 0, z}, {-kWindowInner, kWindowBottom, back}, wall));
  pieces.push_back(Block({kWindowInner, 0, z}, {w, kWindowBottom, back}, wall));
  pieces.push_back(Block({-w, kWindowBottom, z}, {-kWindowOuter, kWindowTop, back}, wall));
  pieces.push_back(Block({kWindowOuter, kWindowBottom, z}, {w, kWindowTop, back}, wall));
  pieces.push_back(Block({-kWindowInner, kWindowBottom, z}, {-L::kDoorHalfWidth, kWindowTop, back}, wall));
  pieces.push_back(Block({L::kDoorHalfWidth, kWindowBottom, z}, {kWindowInner, kWindowTop, back}, wall));
  pieces.push_back(Block({-L::kDoorHalfWidth, kDoorTop, z}, {L::kDoorHalfWidth, kWindowTop, back}, wall));
  pieces.push_back(Block({-w, 0, z - 0.06f}, {-L::kDoorHalfWidth, 0.45f, z}, trim));
  pieces.push_back(Block({L::kDoorHalfWidth, 0, z - 0.06f}, {w, 0.45f, z}, trim));
  for (float side : {-1.0f, 1.0f}) {
    const float a = side * kWindowInner, b = side * kWindowOuter;
    const float lo = std::min(a, b), hi = std::max(a, b);
    pieces.push_back(Block({lo - 0.12f, kWindowBottom - 0.12f, z - 0.08f}, {hi + 0.12f, kWindowBottom, back + 0.02f}, frame));
    pieces.push_back(Block({lo - 0.12f, kWindowTop, z - 0.08f}, {hi + 0.12f, kWindowTop + 0.12f, back + 0.02f}, frame));
    pieces.push_back(Block({lo - 0.12f, kWindowBottom, z - 0.08f}, {lo, kWindowTop, back + 0.02f}, frame));
    pieces.push_back(Block({hi, kWindowBottom, z - 0.08f}, {hi + 0.12f, kWindowTop, back + 0.02f}, frame));
    pieces.push_back(Block({(lo + hi) * 0.5f - 0.05f, kWindowBottom, z - 0.06f}, {(lo + hi) * 0.5f + 0.05f, kWindowTop, back},
                           frame));
    // A striped awning over each window, seen from inside as its edge.
    for (int s = 0; s < 6; ++s) {
      const float x0 = lo + (hi - lo) * static_cast<float>(s) / 6.0f;
      pieces.push_back(Block({x0, kWindowTop + 0.25f, z - 0.12f}, {x0 + (hi - lo) / 6.0f, kWindowTop + 0.7f, z - 0.08f},
                             Rgb(s % 2 ? palette::kAwningB : palette::kAwningA)));
    }
  }
  // The door frame and the sign over it.
  pieces.push_back(Block({-L::kDoorHalfWidth - 0.15f, 0, z - 0.1f}, {-L::kDoorHalfWidth, kDoorTop, back + 0.05f}, Rgb(palette::kWood)));
  pieces.push_back(Block({L::kDoorHalfWidth, 0, z - 0.1f}, {L::kDoorHalfWidth + 0.15f, kDoorTop, back + 0.05f}, Rgb(palette::kWood)));
  pieces.push_back(Block({-L::kDoorHalfWidth - 0.15f, kDoorTop, z - 0.1f}, {L::kDoorHalfWidth + 0.15f, kDoorTop + 0.15f, back + 0.05f},
                         Rgb(palette::kWood)));
  pieces.push_back(Block({-1.4f, 4.2f, z - 0.1f}, {1.4f, 5.2f, z}, Rgb(palette::kButton)));
  pieces.push_back(Block({-1.2f, 4.4f, z - 0.12f}, {1.2f, 5.0f, z - 0.1f}, Rgb(palette::kCreamWhite)));
  return Model("DiningWall", pieces);
}

platform::MeshPtr GlassMesh() {
  std::vector<Piece> pieces;
  const float z = L::kDiningFarWallZ + L::kDiningWallThickness * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const float a = side * kWindowInner, b = side * kWindowOuter;
    pieces.push_back(Block({std::min(a, b), kWindowBottom, z - 0.02f}, {std::max(a, b), kWindowTop, z + 0.02f},
                           glm::vec4(1.0f)));
  }
  return Model("DiningGlass", pieces);
}

// Outside the street wall: the sidewalk where customers come and go and the near
// side of the road, as much as the windows and the door show.
platform::MeshPtr StreetMesh() {
  std::vector<Piece> pieces;
  const float w = L::kStreetHalfWidth, front = L::kStreetFront, kerb = front + L::kSidewalkDepth;
  pieces.push_back(Block({-w, -0.1f, front}, {w, 0.0f, kerb}, Rgb(palette::kSidewalk)));
  for (float x = -w; x < w; x += 1.5f)
    pieces.push_back(Block({x, 0.0f, front}, {x + 0.04f, 0.005f, kerb}, Rgb(palette::kSidewalkLine)));
  pieces.push_back(Block({-w, -0.1f, kerb}, {w, 0.08f, kerb + 0.25f}, Rgb(palette::kSidewalkLine)));
  // Only as much road as the windows show from inside.
  pieces.push_back(Block({-w, -0.15f, kerb + 0.25f}, {w, -0.05f, kerb + 3.5f}, Rgb(palette::kRoad)));
  for (float x = -w; x < w; x += 3.0f)
    pieces.push_back(Block({x, -0.05f, kerb + L::kRoadMiddle - 0.1f}, {x + 1.6f, -0.04f, kerb + L::kRoadMiddle + 0.1f},
                           Rgb(palette::kCreamWhite)));
  return Model("Street", pieces);
}

platform::MeshPtr CounterMesh() {
  std::vector<Piece> pieces;
  const float half = L::kCounterWidth * 0.5f;
  const float front = L::kCounterZ - L::kCounterDepth * 0.5f, back = L::kCounterZ + L::kCounterDepth * 0.5f;
  pieces.push_back(Block({-half, 0, front}, {half, L::kCounterTop - kCounterSlab, back}, Rgb(palette::kCounterFront)));
  pieces.push_back(Block({-half - 0.1f, L::kCounterTop - kCounterSlab, front - kCounterOverhang},
                         {half + 0.1f, L::kCounterTop, back}, Rgb(palette::kCounterTop)));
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
  pieces.push_back(Cylinder(0.72f, 0.02f, {0, 0, 0}, palette::kSlotMat, 16));
  return Model("SlotMat", pieces);
}

// What customers stop to look at: a display case of cakes, a potted plant and a
// menu board on its stand, all against the side walls.
platform::MeshPtr DecorMesh() {
  std::vector<Piece> pieces;
  const glm::vec3 c = L::kDisplayCase;
  pieces.push_back(Block(c + glm::vec3(-0.55f, 0, -1.0f), c + glm::vec3(0.55f, 0.9f, 1.0f), Rgb(palette::kCabinet)));
  pieces.push_back(Block(c + glm::vec3(-0.5f, 0.9f, -0.95f), c + glm::vec3(0.5f, 1.6f, 0.95f), Rgb(palette::kGlass)));
  pieces.push_back(Block(c + glm::vec3(-0.55f, 1.6f, -1.0f), c + glm::vec3(0.55f, 1.68f, 1.0f), Rgb(palette::kCreamWhite)));
  const uint32_t cakes[] = {palette::kCreamPink, palette::kChocolate, palette::kCreamLemon};
  for (int i = 0; i < 3; ++i)
    pieces.push_back(Cylinder(0.22f, 0.3f, c + glm::vec3(0.1f, 0.92f, -0.6f + 0.6f * static_cast<float>(i)), cakes[i], 10));

  const glm::vec3 p = L::kPlant;
  pieces.push_back({MeshKit::Cone({.radius = 0.32f, .topRadius = 0.42f, .height = 0.7f, .segments = 10, .flat = true}),
                    Place(p), Rgb(palette::kTerracotta)});
  const glm::vec3 leaves[] = {{0, 1.2f, 0}, {0.3f, 1.0f, 0.2f}, {-0.25f, 1.05f, -0.2f}, {0.05f, 1.55f, 0.1f}};
  for (const glm::vec3& l : leaves)
    pieces.push_back({MeshKit::Sphere({.radius = 0.42f, .segments = 8, .rings = 5, .flat = true}), Place(p + l),
                      Rgb(palette::kMint)});

  const glm::vec3 m = L::kMenuStand;
  pieces.push_back(Block(m + glm::vec3(-0.15f, 0, -0.55f), m + glm::vec3(0.15f, 0.06f, 0.55f), Rgb(palette::kWoodDark)));
  pieces.push_back(Block(m + glm::vec3(0.1f, 0.3f, -0.6f), m + glm::vec3(0.18f, 1.9f, 0.6f), Rgb(palette::kWood)));
  pieces.push_back(Block(m + glm::vec3(0.18f, 0.42f, -0.5f), m + glm::vec3(0.2f, 1.78f, 0.5f), Rgb(palette::kMenuBoard)));
  for (int line = 0; line < 4; ++line)
    pieces.push_back(Block(m + glm::vec3(0.2f, 1.5f - 0.28f * static_cast<float>(line), -0.35f),
                           m + glm::vec3(0.22f, 1.57f - 0.28f * static_cast<float>(line), 0.3f), Rgb(palette::kCreamWhite)));
  return Model("DiningDecor", pieces);
}

// --- building -----------------------------------------------------------------------------------

struct TableMeshes {
  platform::MeshPtr round, square, booth, nook, chair, vase, leftovers;
  platform::MaterialPtr painted;
  const platform::MeshPtr& Of(TableKind kind) const {
    switch (kind) {
      case TableKind::Round4: return round;
      case TableKind::Square2: return square;
      case TableKind::Booth4: return booth;
      case TableKind::Booth2: return nook;
    }
    return round;
  }
};

SceneObject* AddTurned(World& world, std::string name, SceneObject* parent, const glm::vec3& at, float yaw) {
  SceneObject* o = AddEmpty(world, std::move(name), parent, at);
  o->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  return o;
}

SceneObject* BuildTable(World& world, SceneObject* parent, int index, const TablePlace& place, const TableMeshes& m) {
  const TableShape shape = ShapeOf(place.kind);
  SceneObject* t = AddMesh(world, "Table" + std::to_string(index), parent, m.Of(place.kind), m.painted, place.at);
  // The table top answers taps (the hand delivery); a seated customer has no collider to hide it.
  auto* collider = t->AddComponent<platform::BoxCollider>();
  collider->size = {shape.halfTop.x * 2.0f, kTableTop, shape.halfTop.z * 2.0f};
  collider->center = {0.0f, kTableTop * 0.5f, 0.0f};

  auto* table = t->AddComponent<DinnerTable>();
  table->sofa = shape.sofa;
  for (size_t i = 0; i < shape.seats.size(); ++i) {
    const Seat& s = shape.seats[i];
    table->Anchors_Custome.emplace_back(AddTurned(world, "Seat" + std::to_string(i), t, s.at, s.yaw));
    if (!shape.sofa) {
      SceneObject* chair = AddMesh(world, "Chair" + std::to_string(i), t, m.chair, m.painted, s.at);
      chair->transform().SetEulerAngles({0.0f, s.yaw, 0.0f});
      chair->AddComponent<ChairScript>();
      table->Chair.emplace_back(chair);
    }
  }
  table->Anchor_Cake = AddEmpty(world, "CakeSpot", t, {0.0f, kTableTop, 0.0f});
  table->Flower.emplace_back(AddMesh(world, "Flower", t, m.vase, m.painted,
                                     {-shape.halfTop.x * 0.55f, kTableTop, shape.halfTop.z * 0.5f}));
  SceneObject* leftovers = AddMesh(world, "Leftovers", t, m.leftovers, m.painted, {0.0f, kTableTop, 0.0f});
  leftovers->SetActive(false);
  table->Food_Left = leftovers;
  // Toward the camera's side of the top, clear of the vase, where a finger finds it.
  table->Money = AddEmpty(world, "MoneySpot", t, {shape.halfTop.x * 0.4f, kTableTop, -shape.halfTop.z * 0.35f});
  // Behind the table, facing it (and the camera): the waiter serves and sweeps from there.
  table->Cleanpos = AddTurned(world, "CleanSpot", t, {0.0f, 0.0f, shape.halfTop.z + kWaiterStandOff}, 180.0f);
  return t;
}

SceneObject* AddPriceLabel(World& world, SceneObject* parent) {
  SceneObject* price = AddEmpty(world, "Price", parent, {0.0f, kMarkerLabelHeight, 0.0f});
  auto* label = price->AddComponent<platform::TextLabel3D>();
  label->fontSize = kMarkerFontSize;
  label->color = Rgb(palette::kPrice);
  return price;
}

void AddMarkerCollider(SceneObject* marker) {
  auto* collider = marker->AddComponent<platform::BoxCollider>();
  collider->size = kMarkerCollider;
  collider->center = {0.0f, kMarkerCollider.y * 0.5f, 0.0f};
}

// Markers k = 1..11, each standing where its table will, in a chain: only the first shows.
std::vector<SceneObject*> BuildMarkers(World& world, SceneObject* root, const std::vector<SceneObject*>& tables,
                                       const platform::MaterialPtr& painted) {
  SceneObject* parent = world.CreateObject("Markers", root);
  const platform::MeshPtr mesh = MarkerMesh(palette::kMarkerSign);
  std::vector<SceneObject*> markers;
  for (size_t k = 1; k < tables.size(); ++k) {
    SceneObject* marker = AddMesh(world, "Table" + std::to_string(k), parent, mesh, painted,
                                  tables[k]->transform().localPosition());
    AddMarkerCollider(marker);
    auto* unlock = marker->AddComponent<UnlockTable>();
    unlock->level = static_cast<int>(k) - 1;
    unlock->Table = tables[k];
    unlock->text = AddPriceLabel(world, marker)->GetComponent<platform::TextLabel3D>();
    markers.push_back(marker);
  }
  for (size_t i = 0; i < markers.size(); ++i) {
    if (i + 1 < markers.size()) markers[i]->GetComponent<UnlockTable>()->NextLock = markers[i + 1];
    if (i > 0) markers[i]->SetActive(false);
  }
  return markers;
}

// A glint that winks on the bell, sparkle and star by turns, so that the bell reads
// as something to ring.
void AddBellGlint(World& world, SceneObject* marker) {
  SceneObject* glint = AddEmpty(world, "Glint", marker, kBellGlintAt);
  auto* sprite = glint->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = "Sparkle";
  sprite->size = glm::vec2(kBellGlintSize);
  sprite->billboard = true;
  sprite->SetMaterial(ColourMaterial("BellGlint", Rgb(palette::kSparkleLight)));
  glint->AddComponent<ChangeImage>()->AllSparit = {"Sparkle", "Star"};
}

SceneObject* BuildHireMarker(World& world, SceneObject* root, SceneObject* spawn, const platform::MaterialPtr& painted) {
  std::vector<Piece> pieces;
  pieces.push_back(Cylinder(0.9f, 0.04f, {0, 0, 0}, palette::kMarker, 18));
  pieces.push_back(Cylinder(kMarkerStandHalf, 0.08f, {0, 0, 0}, palette::kWoodDark, 10));
  pieces.push_back(Cylinder(0.05f, 1.2f, {0, 0, 0}, palette::kWoodDark, 6));
  // A little waiter's bell on a tray: what a player rings to hire.
  pieces.push_back(Cylinder(0.45f, 0.05f, {0, 1.2f, 0}, palette::kSteel, 14));
  pieces.push_back({MeshKit::Dome({.radius = 0.3f, .segments = 12, .rings = 3, .flat = true}), Place({0, 1.25f, 0}),
                    Rgb(palette::kSparkle)});
  pieces.push_back({MeshKit::Sphere({.radius = 0.06f, .segments = 6, .rings = 3, .flat = true}), Place({0, 1.58f, 0}),
                    Rgb(palette::kSparkle)});
  SceneObject* marker = AddMesh(world, "HireMarker", root, Model("HireMarker", pieces), painted, L::kHireMarker);
  AddMarkerCollider(marker);
  auto* hire = marker->AddComponent<AddServer>();
  hire->ServerPrefab = world.LoadTemplate(kWaiterTemplate);
  hire->Anchor = spawn;
  hire->text = AddPriceLabel(world, marker)->GetComponent<platform::TextLabel3D>();
  AddBellGlint(world, marker);
  return marker;
}

std::vector<SceneObject*> AddPoints(World& world, SceneObject* root, const char* group, const char* name,
                                    const std::vector<glm::vec3>& points) {
  SceneObject* parent = world.CreateObject(group, root);
  std::vector<SceneObject*> out;
  for (size_t i = 0; i < points.size(); ++i) out.push_back(AddEmpty(world, name + std::to_string(i), parent, points[i]));
  return out;
}

// A box obstacle given by its lower and upper corners, in dining-room units.
platform::NavBox Obstacle(const glm::vec3& lo, const glm::vec3& hi) {
  return {L::kDiningOrigin + (lo + hi) * 0.5f, (hi - lo) * 0.5f, 0.0f};
}

// The walkable floor: the room, the door's sill and the sidewalk, less what stands
// on them for good. The tables cut themselves out when they come into use.
void BuildNavMesh(World& world) {
  platform::NavBuildInput nav;
  nav.agentRadius = kWalkerRadius;
  nav.cellSize = kNavCell;
  const glm::vec2 o{L::kDiningOrigin.x, L::kDiningOrigin.z};
  const float w = L::kDiningRoomHalfWidth;
  nav.AddFloorRectangle(o + glm::vec2(-w, L::kDiningNearWallZ), o + glm::vec2(w, L::kDiningFarWallZ), 0.0f);
  // The doorway and the sidewalk are walked through, not wandered on.
  constexpr bool kPassage = true;
  nav.AddFloorRectangle(o + glm::vec2(-L::kDoorHalfWidth, L::kDiningFarWallZ - 0.1f),
                        o + glm::vec2(L::kDoorHalfWidth, L::kStreetFront + 0.1f), 0.0f, kPassage);
  nav.AddFloorRectangle(o + glm::vec2(-L::kStreetHalfWidth, L::kStreetFront),
                        o + glm::vec2(L::kStreetHalfWidth, L::kStreetFront + L::kSidewalkDepth), 0.0f, kPassage);

  const float counterHalf = L::kCounterWidth * 0.5f + 0.1f;
  nav.obstacles.push_back(Obstacle({-counterHalf, 0, L::kCounterZ - L::kCounterDepth * 0.5f - kCounterOverhang},
                                   {counterHalf, L::kCounterTop, L::kDiningBackWallZ + L::kDiningBackBarDepth}));
  nav.obstacles.push_back(Obstacle(L::kDisplayCase + glm::vec3(-0.55f, 0, -1.0f), L::kDisplayCase + glm::vec3(0.55f, 1.6f, 1.0f)));
  nav.obstacles.push_back(Obstacle(L::kPlant + glm::vec3(-0.45f, 0, -0.45f), L::kPlant + glm::vec3(0.45f, 1.6f, 0.45f)));
  nav.obstacles.push_back(Obstacle(L::kMenuStand + glm::vec3(-0.2f, 0, -0.6f), L::kMenuStand + glm::vec3(0.2f, 1.9f, 0.6f)));
  // Every marker's sign post, each in the middle of where its table will stand.
  std::vector<glm::vec3> posts = {L::kHireMarker};
  for (const TablePlace& p : TablePlaces()) posts.push_back(p.at);
  posts.erase(posts.begin() + 1);  // table 0 has no marker
  for (const glm::vec3& p : posts)
    nav.obstacles.push_back(Obstacle(p - glm::vec3(kMarkerStandHalf, 0, kMarkerStandHalf),
                                     p + glm::vec3(kMarkerStandHalf, 1.3f, kMarkerStandHalf)));
  platform::NavMesh::Of(world).Build(nav);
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

  // The floor has nothing under it to shadow: its boards would only fill the shadow map.
  AddMesh(world, "Floor", d.root, FloorMesh(), painted)->GetComponent<platform::MeshRenderer>()->castShadows = false;
  // The walls meet at their corners, so their shadow would be one box round the
  // whole room, putting all of it in the shade: they cast none.
  AddMesh(world, "Wall", d.root, WallMesh(), painted)->GetComponent<platform::MeshRenderer>()->castShadows = false;
  AddMesh(world, "Glass", d.root, GlassMesh(), ColourMaterial("WindowGlass", Rgb(palette::kGlass, 0.35f)));
  AddMesh(world, "Street", d.root, StreetMesh(), painted);
  AddMesh(world, "BackBar", d.root, BackBarMesh(), painted);
  AddMesh(world, "Decor", d.root, DecorMesh(), painted);

  SceneObject* counter = AddMesh(world, "Counter", d.root, CounterMesh(), painted);
  const platform::MeshPtr mat = SlotMatMesh();
  for (int i = 0; i < L::kCounterSlots; ++i) {
    const float x = (static_cast<float>(i) - (L::kCounterSlots - 1) * 0.5f) * L::kCounterSlotSpacing;
    SceneObject* slot = AddEmpty(world, "Slot" + std::to_string(i), counter, {x, L::kCounterTop, L::kCounterZ});
    auto* collider = slot->AddComponent<platform::BoxCollider>();
    collider->size = kSlotCollider;
    collider->center = {0.0f, kSlotCollider.y * 0.5f, 0.0f};
    slot->AddComponent<CakeAnchor>();
    AddMesh(world, "Mat", slot, mat, painted);
    d.slots.push_back(slot);
  }

  const TableMeshes meshes{TableMesh(TableKind::Round4), TableMesh(TableKind::Square2), TableMesh(TableKind::Booth4),
                           TableMesh(TableKind::Booth2),  ChairMesh(), VaseMesh(), LeftoversMesh(), painted};
  SceneObject* tables = world.CreateObject("Tables", d.root);
  const std::vector<TablePlace> places = TablePlaces();
  for (size_t i = 0; i < places.size(); ++i) {
    SceneObject* t = BuildTable(world, tables, static_cast<int>(i), places[i], meshes);
    // Bought tables are shown by their markers at the start.
    if (i > 0) t->SetActive(false);
    d.tables.push_back(t);
  }
  d.table = d.tables.front();
  d.markers = BuildMarkers(world, d.root, d.tables, painted);

  d.waiterSpawn = AddEmpty(world, "WaiterSpawn", d.root, L::kWaiterSpawn);
  d.hireMarker = BuildHireMarker(world, d.root, d.waiterSpawn, painted);

  std::vector<glm::vec3> queue;
  for (int i = 0; i < L::kQueuePlaces; ++i) {
    const int along = i < L::kQueueRow ? i : 2 * L::kQueueRow - 1 - i;
    const float row = i < L::kQueueRow ? 0.0f : 1.0f;
    queue.push_back(L::kQueueHead + glm::vec3(L::kQueueSpacing * static_cast<float>(along), 0.0f, -L::kQueueSpacing * row));
  }
  d.queue = AddPoints(world, d.root, "Queue", "Place", queue);
  d.street = AddPoints(world, d.root, "Street", "Point", {std::begin(L::kStreetPoints), std::end(L::kStreetPoints)});
  const float off = L::kVisitStandOff;
  d.visits = AddPoints(world, d.root, "Visits", "Spot",
                       {L::kDisplayCase + glm::vec3(off, 0, 0), L::kPlant - glm::vec3(off, 0, 0),
                        L::kMenuStand + glm::vec3(off, 0, 0)});
  d.rests = AddPoints(world, d.root, "Rest", "Spot", {std::begin(L::kRestSpots), std::end(L::kRestSpots)});
  // Visiting customers look at the thing; resting waiters look into the room.
  d.visits[0]->transform().SetEulerAngles({0, 270.0f, 0});
  d.visits[1]->transform().SetEulerAngles({0, 90.0f, 0});
  d.visits[2]->transform().SetEulerAngles({0, 270.0f, 0});
  for (SceneObject* r : d.rests) r->transform().SetEulerAngles({0, 180.0f, 0});

  BuildNavMesh(world);
  return d;
}

}  // namespace content
