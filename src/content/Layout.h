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
constexpr float kTableDragSpeed = 0.3f;

constexpr float kWorktopTop = 1.0f;                    // the stations' counter
constexpr float kWorktopFront = 2.9f;
constexpr float kWorktopBack = 5.1f;
constexpr float kStationZ = 4.0f;
constexpr glm::vec3 kStation0{0.0f, kWorktopTop, kStationZ};         // the working station
constexpr glm::vec3 kSpecialStation{3.4f, kWorktopTop, kStationZ};  // the one for test scenes
constexpr float kStationStandHeight = 0.56f;           // the stand the cake is made on
constexpr float kCountdownHeight = 2.4f;               // the ring above the station's top

constexpr float kBackWallZ = 6.6f;
constexpr float kWallHeight = 9.0f;
constexpr float kShelfHeight = 3.1f;
constexpr float kShelfZ = 6.1f;
constexpr glm::vec3 kShopDisplay{3.3f, kShelfHeight, kShelfZ};       // the display's visual
constexpr float kShopDisplayRestScale = 0.46f;          // its pop ends at this scale
constexpr glm::vec3 kShopPoint{3.3f, kShelfHeight + 0.9f, kShelfZ - 0.6f};  // where plates and cakes fly
constexpr glm::vec3 kToppingJar{-3.3f, kShelfHeight, kShelfZ};
constexpr glm::vec3 kDecorationStart{-3.3f, kShelfHeight + 1.3f, kShelfZ - 0.2f};  // decorations fly from here

constexpr glm::vec3 kKitchenCamera{0.0f, 10.0f, -9.0f};
constexpr float kKitchenCameraPitch = 36.0f;           // degrees down from level
constexpr float kCameraFieldOfView = 60.0f;            // vertical, degrees

// --- the dining room ---------------------------------------------------------------------
constexpr glm::vec3 kDiningOrigin{80.0f, 0.0f, 0.0f};
constexpr float kCounterTop = 1.1f;
constexpr float kCounterZ = 4.0f;                      // from the dining origin
constexpr float kCounterDepth = 1.6f;
constexpr int kCounterSlots = 6;
constexpr float kCounterSlotSpacing = 1.45f;           // all six slots and their cakes inside the dining view
constexpr float kCounterWidth = kCounterSlots * kCounterSlotSpacing + 1.0f;
constexpr float kCounterStandHeight = 0.4f;            // a served cake stands this high on its plate
constexpr glm::vec3 kFirstTable{-2.2f, 0.0f, -0.6f};   // table 0, from the dining origin
constexpr glm::vec3 kHireMarker{3.2f, 0.0f, -1.2f};    // where the waiter-hiring marker will stand
constexpr float kDiningBackWallZ = 6.4f;             // the back-bar behind the counter, with the hatch
constexpr float kDiningBackBarHeight = 6.3f;          // low enough for the camera to pass over
// The room runs on past the counter as far as the dining camera slides (32 units),
// so that its last view ends on the far wall as its first ends on the back-bar.
constexpr float kDiningFarWallZ = kDiningBackWallZ + 32.0f;
constexpr glm::vec3 kDiningCameraOffset{0.0f, 10.0f, -9.0f};
constexpr float kDiningCameraPitch = 36.0f;

// --- the interface (canvas units, origin at the lower left) -----------------------------
constexpr float kTopBarMargin = 18.0f;
constexpr glm::vec2 kMoneyPanelSize{190.0f, 62.0f};
constexpr glm::vec2 kLevelPanelSize{270.0f, 62.0f};
constexpr glm::vec2 kViewButtonSize{250.0f, 86.0f};
constexpr float kViewButtonBottom = 44.0f;
constexpr float kHintFontSize = 26.0f;

}  // namespace content::layout
