#pragma once
// Palette: the shop's colours. Warm pastels for the room and the cakes, a few
// deeper tones for text and outlines so that they read on a small screen.
//
// Colours are written as the hex a designer picks; the renderer puts material
// colours on screen as they are, so they pass through unchanged.
#include <glm/glm.hpp>

#include <cstdint>

namespace content {

// 0xRRGGBB to RGBA 0..1.
constexpr glm::vec4 Rgb(uint32_t hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFFu) / 255.0f, static_cast<float>((hex >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(hex & 0xFFu) / 255.0f, alpha};
}

namespace palette {
// --- the kitchen -----------------------------------------------------------------------
constexpr uint32_t kFloor = 0xF3DCC4;        // warm tiles
constexpr uint32_t kFloorTile = 0xEBCDB0;
constexpr uint32_t kWall = 0xFBEBDD;         // cream plaster
constexpr uint32_t kWallTrim = 0xF2B8A2;     // peach skirting and shelves
constexpr uint32_t kWood = 0xD9A27A;         // the sliding table, shelves
constexpr uint32_t kWoodDark = 0xB97F5B;
constexpr uint32_t kWorktop = 0xFFF6EC;      // marble-white counter top
constexpr uint32_t kCabinet = 0xA8D8C8;      // mint cupboards
constexpr uint32_t kCabinetDark = 0x8CC4B2;
constexpr uint32_t kSteel = 0xD6DCE2;        // stand, knife blade, nozzle tip
constexpr uint32_t kSteelDark = 0xA9B2BC;
constexpr uint32_t kPlate = 0xFFFDF8;        // china
constexpr uint32_t kPlateRim = 0xF6C9C9;     // a pink rim line
constexpr uint32_t kAwningA = 0xF59AAE;      // shop display stripes
constexpr uint32_t kAwningB = 0xFFF4EA;
constexpr uint32_t kGlass = 0xCFEAF2;
constexpr uint32_t kJar = 0xE9F4F8;
constexpr uint32_t kSparkle = 0xFFE27A;      // ready effect
constexpr uint32_t kSparkleLight = 0xFFF8D6;
constexpr uint32_t kRing = 0x7BCFA8;         // countdown ring
constexpr uint32_t kRingBack = 0xFFFFFF;

// --- the dining room --------------------------------------------------------------------
constexpr uint32_t kDiningFloor = 0xE8C9A8;  // light oak boards
constexpr uint32_t kDiningBoard = 0xDDBB97;
constexpr uint32_t kDiningWall = 0xFCE3E3;   // blush
constexpr uint32_t kCounterFront = 0xF7B7A3;
constexpr uint32_t kCounterTop = 0xFFF3E6;
constexpr uint32_t kSlotMat = 0xF9D9C9;
constexpr uint32_t kTableTop = 0xFFF8F0;
constexpr uint32_t kTableLeg = 0xC99774;
constexpr uint32_t kMenuBoard = 0x5E8C7A;   // chalkboard green
constexpr uint32_t kHatchLight = 0xFFE9B8;  // the warm kitchen seen through the hatch
constexpr uint32_t kRug = 0xF4C6C0;
constexpr uint32_t kSofaRose = 0xE98A9B;
constexpr uint32_t kSofaMint = 0x8FCFB8;
constexpr uint32_t kMarker = 0xFFFFFF;       // the dashed ring of a table not yet bought
constexpr uint32_t kMarkerSign = 0x8ED1A6;
constexpr uint32_t kTerracotta = 0xD98A5F;
constexpr uint32_t kSidewalk = 0xD9D4CF;
constexpr uint32_t kSidewalkLine = 0xC4BDB6;
constexpr uint32_t kRoad = 0x8A8C93;
// The cars that pass outside: one colour each, so that every look tells apart at a glance.
constexpr uint32_t kCarMint = 0x9ADCC6;
constexpr uint32_t kCarPeach = 0xFFB995;
constexpr uint32_t kCarLemon = 0xFFE08A;
constexpr uint32_t kCarLilac = 0xC7B3EC;
constexpr uint32_t kCarWindow = 0x9FC6DA;
constexpr uint32_t kTyre = 0x4A4650;
constexpr uint32_t kHeadlight = 0xFFF6C8;

// --- people ------------------------------------------------------------------------------
constexpr uint32_t kSkinLight = 0xFAD7BD;
constexpr uint32_t kSkinTan = 0xE0AC82;
constexpr uint32_t kSkinDeep = 0xA86F4C;
constexpr uint32_t kHairBrown = 0x6B4430;
constexpr uint32_t kHairBlack = 0x2E2624;
constexpr uint32_t kHairGrey = 0xCFCBD2;
constexpr uint32_t kHairBlond = 0xF2D27C;
constexpr uint32_t kDressPink = 0xF27B9B;
constexpr uint32_t kShirtBlue = 0x5C8FD6;
constexpr uint32_t kCapGreen = 0x3F9E6E;
constexpr uint32_t kCardigan = 0xA98BD9;
constexpr uint32_t kHoodie = 0xFFC43D;
constexpr uint32_t kBeanie = 0xE0394F;
constexpr uint32_t kJeans = 0x4A6A9A;
constexpr uint32_t kTrousers = 0x3A3440;
constexpr uint32_t kSkirt = 0x8E5B9E;
constexpr uint32_t kWaiterShirt = 0xFFFFFF;
constexpr uint32_t kApron = 0xF48FA6;
constexpr uint32_t kBroom = 0xC9A15B;

// --- cakes -------------------------------------------------------------------------------
constexpr uint32_t kLinerPink = 0xF7A8B8;
constexpr uint32_t kLinerMint = 0xA6E3CF;
constexpr uint32_t kSponge = 0xF2C98A;       // vanilla crumb
constexpr uint32_t kChocolate = 0x8A5A44;
constexpr uint32_t kPastry = 0xE9B873;       // golden shortcrust
constexpr uint32_t kMacaronPink = 0xF6B3C6;
constexpr uint32_t kMacaronGreen = 0xC4E5A8;
constexpr uint32_t kMacaronLilac = 0xD3C1F0;
constexpr uint32_t kMacaronYellow = 0xFBE3A0;
constexpr uint32_t kGanache = 0xFFF1E0;
constexpr uint32_t kCustard = 0xFCE49A;
constexpr uint32_t kFondantBlue = 0xB9DDF5;
constexpr uint32_t kFondantPeach = 0xFFCDB2;
constexpr uint32_t kCreamWhite = 0xFFFBF5;
constexpr uint32_t kCreamPink = 0xFFC2D4;
constexpr uint32_t kCreamMint = 0xCDF2E2;
constexpr uint32_t kCreamLemon = 0xFFF0B3;
constexpr uint32_t kCherry = 0xE0394F;
constexpr uint32_t kStem = 0x6D9B4A;
constexpr uint32_t kStrawberry = 0xF0506A;
constexpr uint32_t kBlueberry = 0x5B6FC7;
constexpr uint32_t kMint = 0x66C28A;
constexpr uint32_t kSprinkle = 0xFFD166;
// The whole cakes: sponges, icings and what goes on them.
constexpr uint32_t kSpongePink = 0xF7BFC9;    // strawberry crumb
constexpr uint32_t kSpongeCocoa = 0x7A4B38;   // chocolate crumb
constexpr uint32_t kChocolateDark = 0x5A3526; // shavings
constexpr uint32_t kChocolateIcing = 0x7B4A35;
constexpr uint32_t kWhiteChocolate = 0xFFF3DC;
constexpr uint32_t kIcingLilac = 0xDCC6F4;
constexpr uint32_t kIcingSky = 0xBEE3F8;
constexpr uint32_t kIcingPeach = 0xFFD3B0;
constexpr uint32_t kCakeBoard = 0xF2CF7E;     // gold card under a layered cake
constexpr uint32_t kCandleWax = 0xFFF6EE;
constexpr uint32_t kCandleStripe = 0xF27B9B;

// --- interface ---------------------------------------------------------------------------
constexpr uint32_t kInk = 0x5A3E36;          // text on light panels
constexpr uint32_t kPanel = 0xFFF8F0;
constexpr uint32_t kPanelEdge = 0xF2B8A2;
constexpr uint32_t kCoin = 0xFFCB45;
constexpr uint32_t kCoinEdge = 0xE8A317;
constexpr uint32_t kBarBack = 0xF7DCCF;
constexpr uint32_t kBarFill = 0x8ED1A6;
constexpr uint32_t kButton = 0xF48FA6;
constexpr uint32_t kButtonText = 0xFFFFFF;
constexpr uint32_t kHand = 0xFFE0C4;
constexpr uint32_t kHandEdge = 0xD9A27A;
constexpr uint32_t kBubble = 0xFFFFFF;
constexpr uint32_t kPrice = 0x7A4A3A;        // 3-D price labels
}  // namespace palette

}  // namespace content
