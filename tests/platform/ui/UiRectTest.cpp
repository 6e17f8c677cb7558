// Layout of on-screen controls: anchors, pivots and sizes against the canvas,
// and how a canvas scales its reference screen to the real one.
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the layout arithmetic of canvases and controls by comparing computed pixel rectangles and
// positions with figures worked out by hand. Each test builds its own World, puts a canvas in it
// through AddCanvas and hangs controls below it through AddControl, which passes a Placement on to
// Place. Positions are then read straight after a change, with no frame run in between, so the
// layout has to be current whenever it is asked for. Canvas units count y upwards from the
// lower-left corner, while screen pixels count it downwards from the top.
constexpr float kTol = 1e-3f;

// A failure is reported at the lines in here and not at the caller, so `what` has to tell which
// check and which case went wrong. Both axes use EXPECT, so a wrong x does not hide a wrong y.
void ExpectNear(glm::vec2 a, glm::vec2 b, const std::string& what, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
}

struct Placement {
  // The defaults give a 100×100 control centred on its parent. sizeDelta is added to the span
  // between the anchors, so it is the plain size when both anchors coincide and a margin, often
  // negative, when they lie apart.
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, sizeDelta{100.0f};
};

// Writes all five placement values, so the expected numbers never rest on the defaults of UiRect
// itself.
UiRect* Place(UiRect* rect, const Placement& p) {
  rect->SetAnchors(p.anchorMin, p.anchorMax);
  rect->SetPivot(p.pivot);
  rect->SetSizeDelta(p.sizeDelta);
  rect->SetAnchoredPosition(p.position);
  return rect;
}

UiRect* AddControl(World& world, const char* name, SceneObject* parent, const Placement& p) {
  return Place(world.CreateObject(name, parent)->AddComponent<UiRect>(), p);
}

// A match of 0 scales by width alone, 1 by height alone, and values between blend the two.
Canvas* AddCanvas(World& world, float match = 0.5f) {
  Canvas* canvas = world.CreateObject("UI")->AddComponent<Canvas>();
  canvas->SetMatchWidthOrHeight(match);
  return canvas;
}

// Screen pixels (origin top left) of a control laid out on the 540×960 screen and
// then on a 1080×2160 one (scaled by width: 2 pixels per unit, 540×1080 units).
TEST(UiRectTest, AnchoredRectsFollowTheScreen) {
  struct Case {
    const char* name;
    Placement placement;
    Rect atReference;  // pixels on 540×960
    Rect atLarge;      // pixels on 1080×2160
  };
  // The bar shows how stretching works: its anchors span 540 units, sizeDelta.x of -20 leaves 520,
  // and the centred pivot splits the margin into 10..530. Vertically it covers 10 to 90 units
  // above the bottom edge, which is 960 - 90 = 870 to 950 in pixels from the top.
  const Case cases[] = {
      {"pinned top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
       {{430, 20}, {530, 70}}, {{860, 40}, {1060, 140}}},
      {"bar stretched along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80}},
       {{10, 870}, {530, 950}}, {{20, 1980}, {1060, 2140}}},
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {{170, 430}, {370, 530}}, {{340, 980}, {740, 1180}}},
      {"full screen with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
       {{20, 20}, {520, 940}}, {{40, 40}, {1040, 2120}}},
      {"pinned bottom left, off-centre pivot", {{0, 0}, {0, 0}, {0.25f, 0.75f}, {50, 60}, {40, 80}},
       {{40, 880}, {80, 960}}, {{80, 2000}, {160, 2160}}},
  };
  for (const Case& c : cases) {
    World world;
    Canvas* canvas = AddCanvas(world, 0.0f);
    UiRect* rect = AddControl(world, "Control", &canvas->gameObject(), c.placement);
    // No screen size has been set yet, so this reads the layout on the default 540×960 screen,
    // where one unit is one pixel.
    Rect small = rect->ScreenRect();
    ExpectNear(small.min, c.atReference.min, std::string(c.name) + " min at 540x960");
    ExpectNear(small.max, c.atReference.max, std::string(c.name) + " max at 540x960");

    ui::SetScreenSize(world, {1080, 2160});
    Rect large = rect->ScreenRect();
    ExpectNear(large.min, c.atLarge.min, std::string(c.name) + " min at 1080x2160");
    ExpectNear(large.max, c.atLarge.max, std::string(c.name) + " max at 1080x2160");
    // The resize moved the rectangle, not the control's own placement numbers.
    ExpectNear(rect->anchoredPosition(), c.placement.position, std::string(c.name) + " anchored position");
  }
}

TEST(UiRectTest, CanvasScaleBlendsWidthAndHeight) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;
  };
  // The blend multiplies rather than averages: 1080×960 is 2 times the reference width and 1 times
  // its height, and halfway between them gives the square root of 2, not 1.5.
  const Case cases[] = {
      {{540, 960}, 0.5f, 1.0f},      {{1080, 1920}, 0.5f, 2.0f},          {{270, 480}, 0.5f, 0.5f},
      {{1080, 960}, 0.5f, 1.41421f}, {{1080, 960}, 0.0f, 2.0f},           {{1080, 960}, 1.0f, 1.0f},
      {{0, 0}, 0.0f, 1.0f / 540.0f},  // a minimised window lays out as 1×1 pixel
  };
  for (const Case& c : cases) {
    World world;
    Canvas* canvas = AddCanvas(world, c.match);
    ui::SetScreenSize(world, c.screen);
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas covers the screen exactly.
    glm::vec2 pixels = glm::max(glm::vec2(c.screen), glm::vec2(1.0f));
    // Size times scale must give the screen back even when the aspect ratio differs from the
    // reference. The tolerance is wider here because the values are whole screens in pixels.
    ExpectNear(canvas->size() * canvas->scaleFactor(), pixels, "canvas covers the screen", 1e-2f);
    Rect r = canvas->ScreenRect();
    ExpectNear(r.min, {0, 0}, "canvas rect min", 1e-2f);
    ExpectNear(r.max, pixels, "canvas rect max", 1e-2f);
  }
}

TEST(UiRectTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
  World world;
  Canvas* canvas = AddCanvas(world);
  UiRect* panel = AddControl(world, "Panel", &canvas->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
  // Pinned 10 units inside the panel's upper-right corner.
  UiRect* badge = AddControl(world, "Badge", &panel->gameObject(), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
  // The panel's centre is at (270, 480) and its half size is 100, so its upper-right corner is at
  // (370, 580), and the badge's pivot sits 10 units inside that on both axes.
  ExpectNear(badge->CanvasPosition(), {270 + 100 - 10, 480 + 100 - 10}, "before");

  panel->SetSizeDelta({300, 100});
  ExpectNear(badge->anchoredPosition(), {-10, -10}, "anchored position kept");
  ExpectNear(badge->CanvasPosition(), {270 + 150 - 10, 480 + 50 - 10}, "follows the corner");

  // A pivot change moves the panel itself but keeps it where its numbers say.
  panel->SetPivot({0, 0});
  ExpectNear(panel->anchoredPosition(), {0, 0}, "panel anchored position");
  // With the pivot at its lower-left corner the panel spans 480 to 580 units in height, so its top
  // edge is 960 - 580 = 380 pixels from the top of the screen.
  ExpectNear(panel->ScreenRect().min, {270, 480 - 100}, "panel grows from its lower-left corner");
  ExpectNear(badge->CanvasPosition(), {270 + 300 - 10, 480 + 100 - 10}, "badge follows the moved panel");
}

TEST(UiRectTest, TransformMovesAndCanvasPositionsAgree) {
  World world;
  Canvas* canvas = AddCanvas(world);
  ui::SetScreenSize(world, {1080, 1920});  // 2 pixels per unit
  UiRect* panel = AddControl(world, "Panel", &canvas->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  panel->SetLocalScale({2, 2, 1});
  UiRect* coin = AddControl(world, "Coin", &panel->gameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});

  // Canvas units from the lower-left corner, through a scaled parent.
  coin->SetCanvasPosition({300, 400});
  ExpectNear(coin->CanvasPosition(), {300, 400}, "canvas position");
  // The panel starts at (100, 100) and doubles its content, so (300 - 100) / 2 = 100 and (400 -
  // 100) / 2 = 150.
  ExpectNear(coin->anchoredPosition(), {100, 150}, "in the parent's units");
  ExpectNear(coin->ScreenPosition(), {600, 1920 - 800}, "pixels");
  // The canvas scale of 2 and the panel's scale of 2 multiply.
  EXPECT_NEAR(coin->PixelsPerUnit(), 4.0f, kTol);

  // Pixel (200, 1720) lies 200 pixels above the bottom edge, so at 2 pixels per unit it is canvas
  // position (100, 100).
  coin->SetScreenPosition({200, 1720});
  ExpectNear(coin->CanvasPosition(), {100, 100}, "from pixels");

  // World positions: canvas units from the screen centre, the same on every canvas,
  // so a position tween between controls works as on any object.
  glm::vec3 world1 = canvas->ScreenToWorld(coin->ScreenPosition());
  EXPECT_NEAR(coin->transform().position().x, world1.x, kTol);
  EXPECT_NEAR(coin->transform().position().y, world1.y, kTol);
  coin->transform().SetPosition({0, 0, 0});
  ExpectNear(coin->ScreenPosition(), {540, 960}, "moved to the centre by its Transform");
  ExpectNear(canvas->WorldToScreen({0, 0, 0}), {540, 960}, "world to screen");
}

TEST(UiRectTest, HitsFollowScaleAndTurn) {
  World world;
  Canvas* canvas = AddCanvas(world);
  UiRect* square = AddControl(world, "Square", &canvas->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  // The unturned square reaches 50 units from its centre along each axis. After a turn of 45
  // degrees it reaches about 70.7 along x but only 50 along the diagonal, so the point 60 to the
  // right comes in and nearCorner, about 63.6 away, drops out.
  const glm::vec2 centre(270, 480), nearCorner(270 + 45, 480 + 45), outside(270 + 60, 480);
  EXPECT_TRUE(square->ContainsScreenPoint(nearCorner));

  square->transform().SetLocalEulerAngles({0, 0, 45});
  EXPECT_FALSE(square->ContainsScreenPoint(nearCorner)) << "the corner turned away";
  EXPECT_TRUE(square->ContainsScreenPoint(outside)) << "the turned corner reaches further along x";
  // ScreenRect is the upright box around the turned square, so its width is the square's diagonal.
  EXPECT_NEAR(square->ScreenRect().size().x, 100 * std::sqrt(2.0f), 1e-2f);

  square->transform().SetLocalEulerAngles({0, 0, 0});
  square->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_FALSE(square->ContainsScreenPoint({270 + 30, 480}));
  EXPECT_TRUE(square->ContainsScreenPoint({270 + 20, 480}));

  square->SetLocalScale({0, 0, 0});  // as a pop-up before its grow tween
  // At zero scale the control covers no area, so even its own centre must not count as a hit.
  EXPECT_FALSE(square->ContainsScreenPoint(centre));
}

TEST(UiRectTest, ControlOnNoCanvasIsNowhere) {
  World world;
  // With no parent there is no canvas to measure against, so the default 100×100 size must not
  // show up in the screen rectangle.
  UiRect* loose = AddControl(world, "Loose", nullptr, {});
  EXPECT_EQ(loose->canvas(), nullptr);
  EXPECT_FALSE(loose->ContainsScreenPoint({0, 0}));
  ExpectNear(loose->ScreenRect().size(), {0, 0}, "empty rect");
}

}  // namespace
}  // namespace platform
