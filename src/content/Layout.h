#pragma once
// Layout: where everything stands. World units (a plate is about 2 across),
// y up; the kitchen is built around the origin, the dining room far off along
// +x so that neither camera sees the other room. Interface numbers are canvas
// units of the 540×960 portrait screen.
//
// Both cameras look along +z, tilted down: +x is on the right of the screen, so
// the line-up grows to the right of its anchor and a drag to the left (negative
// "Mouse X") slides it to the left, as the finger goes.
#include <glm/glm.hpp>

namespace content::layout {

// --- the kitchen ---------------------------------------------------------------------------
constexpr float kTableTop = 1.0f;                      // height of the sliding table's top
constexpr glm::vec3 kLineupAnchor{-2.9f, kTableTop, 0.0f};  // slot 0: a whole plate in from the left edge
constexpr float kSlotSpacing = 2.4f;                   // the line-up's own spacing along +x
constexpr int kPlacedPlates = 4;                       // plates standing in the row at start
constexpr float kMaxScroll = 7.2f;                     // the row slides at most three slots left
// The table reaches from beyond the scrolled-away slot 0 to past slot 5 and is deep
// enough in front of the plates that its middle is bare table, not a plate.
constexpr float kTableLeft = kLineupAnchor.x - kMaxScroll - 1.8f;
constexpr float kTableRight = kLineupAnchor.x + 5 * kSlotSpacing + 1.8f;
constexpr float kTableFront = -2.8f;
constexpr float kTableBack = 1.2f;
// Pixels of finger travel per world unit at the row, divided out of "Mouse X"
// (pixels × 0.1) and the row's own factor 0.5, so the row keeps up with the finger.
constexpr float kTableDragSpeed = 0.4f;

// Nine stations stand on three worktops rising like steps away from the table, three to
// a worktop, so that each row shows above the one in front of it: the working station in
// the middle of the front row, the eight for sale around it.
constexpr int kStationRows = 3;
constexpr int kStationColumns = 3;
constexpr int kStationSpots = kStationRows * kStationColumns;
constexpr float kStationColumnSpacing = 3.5f;          // a board and a tool's reach apart
constexpr float kStationRowZ[kStationRows] = {3.6f, 6.6f, 9.6f};
constexpr float kWorktopTops[kStationRows] = {1.0f, 2.2f, 3.4f};
constexpr float kWorktopDepth = 3.0f;                  // each worktop reaches to the next
constexpr float kWorktopTop = kWorktopTops[0];         // the front worktop
constexpr float kWorktopFront = kStationRowZ[0] - kWorktopDepth * 0.5f;
// Where the station of spot 0..8 stands (its foot on its worktop), row by row from the front.
constexpr glm::vec3 StationSpot(int spot) {
  const int row = spot / kStationColumns;
  const int column = spot % kStationColumns;
  return {kStationColumnSpacing * static_cast<float>(column - 1), kWorktopTops[row], kStationRowZ[row]};
}
constexpr int kWorkingStationSpot = 1;                 // the middle of the front row
constexpr glm::vec3 kStation0 = StationSpot(kWorkingStationSpot);
// The spot of the station marker of each level: the front row first, so that the cheap
// ones are nearest.
constexpr int kMarkerSpots[] = {0, 2, 3, 4, 5, 6, 7, 8};
constexpr int kStationMarkers = 8;
// The markers whose stations take special cakes: the right-hand end of the two back rows.
constexpr bool kSpecialMarker[kStationMarkers] = {false, false, false, false, true, false, false, true};
constexpr float kStationStandHeight = 0.56f;           // the stand the cake is made on
constexpr float kCountdownHeight = 1.9f;               // the ring above the station's top, below the next row's
// The layer of every cake surface the nozzle's and the brush's rays may hit (and nothing
// else: a ray that reached a station, a tool or a neighbour's cake would ice it).
constexpr int kCakeSurfaceLayer = 8;

constexpr float kWorktopBack = kStationRowZ[kStationRows - 1] + kWorktopDepth * 0.5f;
constexpr float kBackWallZ = kWorktopBack + 0.8f;
constexpr float kWallHeight = 9.5f;
constexpr float kShelfHeight = kWorktopTops[kStationRows - 1] + 2.2f;  // over the back row's cakes and rings
constexpr float kShelfZ = kBackWallZ - 0.4f;
constexpr glm::vec3 kShopDisplay{3.3f, kShelfHeight, kShelfZ};       // the display's visual
constexpr float kShopDisplayRestScale = 0.46f;          // its pop ends at this scale
constexpr glm::vec3 kShopPoint{3.3f, kShelfHeight + 0.9f, kShelfZ - 0.6f};  // where plates and cakes fly
constexpr glm::vec3 kToppingJar{-3.3f, kShelfHeight, kShelfZ};
constexpr glm::vec3 kDecorationStart{-3.3f, kShelfHeight + 1.3f, kShelfZ - 0.2f};  // decorations fly from here

// High and steep enough to see all three rows of stations over the line-up, which stays
// at the bottom of the screen within a finger's reach.
constexpr glm::vec3 kKitchenCamera{0.0f, 16.5f, -8.0f};
constexpr float kKitchenCameraPitch = 48.0f;           // degrees down from level
constexpr float kCameraFieldOfView = 60.0f;            // vertical, degrees

// --- the dining room ---------------------------------------------------------------------
// Seen from the dining camera: +x on the right of the screen, +z up the screen and
// away. The counter with the kitchen hatch behind it stands at the far side of the
// first view; the room runs on past the hatch (aisles on both sides of it) to the
// street wall with the door, which the camera's slide reaches at its end.
constexpr glm::vec3 kDiningOrigin{80.0f, 0.0f, 0.0f};
constexpr float kCounterTop = 1.1f;
constexpr float kCounterZ = 6.0f;                      // from the dining origin
constexpr float kCounterDepth = 1.6f;
constexpr int kCounterSlots = 6;
constexpr float kCounterSlotSpacing = 1.45f;           // all six slots and their cakes inside the dining view
constexpr float kCounterWidth = kCounterSlots * kCounterSlotSpacing + 1.0f;
constexpr float kCounterStandHeight = 0.4f;            // a served cake stands this high on its plate
// The hatch to the kitchen with the menu board: a partition no wider than the
// counter, so that walkers pass beside it into the rest of the room.
constexpr float kDiningBackWallZ = kCounterZ + kCounterDepth * 0.5f;
constexpr float kDiningBackBarDepth = 0.5f;
constexpr float kDiningBackBarHeight = 3.8f;           // low enough for the camera to pass over
constexpr float kDiningRoomHalfWidth = 7.5f;           // inner faces of the side walls
constexpr float kDiningNearWallZ = -6.5f;              // below the first view
// The room runs on past the hatch for the camera's whole slide (32 units), so that
// its last view ends on the street wall as its first ends on the counter.
constexpr float kDiningFarWallZ = 38.0f;
constexpr float kDiningWallThickness = 0.4f;
constexpr float kDoorHalfWidth = 2.0f;                 // the street door, in the middle of the far wall
constexpr float kStreetFront = kDiningFarWallZ + kDiningWallThickness;
constexpr float kSidewalkDepth = 2.8f;                 // where walkers go outside; the road beyond is the cars'
constexpr float kStreetHalfWidth = 15.0f;
// The road's painted middle line, from the kerb: near enough for the windows to show
// the cars of both lanes either side of it.
constexpr float kRoadMiddle = 1.7f;
constexpr glm::vec3 kDiningCameraOffset{0.0f, 11.0f, -10.0f};
constexpr float kDiningCameraPitch = 38.0f;

// Table 0, in use from the first start, and table 1 (the first marker) share the
// first view with the counter; the others stand in two columns beyond the hatch.
constexpr int kDiningTables = 12;
constexpr float kTableColumnX = 2.7f;
constexpr float kFirstTablesZ = 0.6f;
constexpr float kFarTablesZ = 11.0f;                   // the first row beyond the hatch
constexpr float kTableRowSpacing = 5.0f;
constexpr glm::vec3 kFirstTable{-kTableColumnX, 0.0f, kFirstTablesZ};  // table 0, from the dining origin
constexpr glm::vec3 kHireMarker{0.0f, 0.0f, -2.3f};    // the waiter-hiring marker, front and centre
constexpr glm::vec3 kWaiterSpawn{0.0f, 0.0f, -1.0f};   // where hired waiters appear, facing the room
// Waiters rest beside the counter's ends, by the hatch; they scatter this far around.
constexpr glm::vec3 kRestSpots[] = {{-6.0f, 0.0f, 4.0f}, {6.0f, 0.0f, 4.0f}};
constexpr float kRestRadius = 0.5f;
// The queue runs along the street wall from the door, head first, and turns back
// one row in, like a queue along a rope, so that the whole of it shows at once.
constexpr int kQueuePlaces = 8;
constexpr int kQueueRow = 5;                           // places along the wall before the turn
constexpr glm::vec3 kQueueHead{2.6f, 0.0f, kDiningFarWallZ - 1.1f};
constexpr float kQueueSpacing = 0.75f;                 // a little more than two customers wide
// Street points on the sidewalk; customers appear at entry 1, behind the wall to the
// left, and walk past the windows to the door.
constexpr glm::vec3 kStreetPoints[] = {{10.0f, 0.0f, kStreetFront + 1.4f},
                                       {-10.0f, 0.0f, kStreetFront + 1.4f},
                                       {0.0f, 0.0f, kStreetFront + 1.6f}};
// What a customer may stop to look at on the way to its seat, and where it stands to.
constexpr glm::vec3 kDisplayCase{-6.9f, 0.0f, 13.5f};
constexpr glm::vec3 kPlant{6.9f, 0.0f, 18.5f};
constexpr glm::vec3 kMenuStand{-6.9f, 0.0f, 23.5f};
constexpr float kVisitStandOff = 1.3f;                 // from the wall thing toward the room

// --- the interface (canvas units, origin at the lower left) -----------------------------
constexpr float kTopBarMargin = 18.0f;
constexpr glm::vec2 kMoneyPanelSize{190.0f, 62.0f};
constexpr glm::vec2 kLevelPanelSize{270.0f, 62.0f};
constexpr glm::vec2 kViewButtonSize{250.0f, 86.0f};
constexpr float kViewButtonBottom = 44.0f;
// The plate buy button: in the kitchen's bottom right corner, level with the view button
// and clear of it, below the line-up.
constexpr glm::vec2 kPlateButtonSize{118.0f, 86.0f};
constexpr float kPlateButtonMargin = 14.0f;             // from the screen's right edge
constexpr float kHintFontSize = 26.0f;

}  // namespace content::layout
