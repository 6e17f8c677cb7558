// ScriptAim: a scripted tap by name presses only where a finger could, and the
// press then takes whatever a finger there would take.
#include "platform/app/ScriptAim.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

class Taps : public Behaviour {
 public:
  const char* ClassName() const override { return "Taps"; }
  int count = 0;

 protected:
  void OnTap() override { ++count; }
};

struct Case {
  const char* name;
  const char* path;
  bool control;           // tap-ui rather than tap
  ScriptAim::Miss miss;
  const char* tapped;     // the object a press at the aim taps; null when nothing is pressed
  const char* reason;     // a part of the warning
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A camera at z = -10 looking along +z: a box in front, another right behind it, one
// off to the side, one behind the camera, an inactive one, one under a panel; panels
// over each other, a button under its own label, an inactive panel and one off screen.
class ScriptAimTest : public testing::TestWithParam<Case> {
 protected:
  ScriptAimTest() {
    SceneObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    Box("Front", {0, 0, 0});
    Box("Back", {0, 0, 4});
    Box("Aside", {20, 0, 0});
    Box("BehindTheCamera", {0, 0, -20});
    Box("Inactive", {-3, 0, 0})->SetActive(false);
    Box("UnderThePanel", {0, 3, 0});
    SceneObject* ui = world.CreateObject("UI");
    ui->AddComponent<Canvas>();
    const glm::vec2 overBox(camera->WorldToScreenPoint({0, 3, 0}, ui::ScreenSize(world)));
    Panel("Panel", ui, overBox);
    Panel("Under", ui, {100, 100});
    Panel("Over", ui, {100, 100});
    Panel("Label", Panel("Button", ui, {300, 300}), {300, 300});  // its own part: does not cover it
    Panel("Gone", ui, {100, 100})->SetActive(false);
    Panel("Outside", ui, {700, 100});
    world.Frame(1.0f / 60.0f);
  }

  SceneObject* Box(const char* name, glm::vec3 at) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>();
    o->AddComponent<Taps>();
    return o;
  }
  SceneObject* Panel(const char* name, SceneObject* parent, glm::vec2 centre) {
    SceneObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    rect->SetSizeDelta({80, 80});
    rect->SetScreenPosition(centre);
    o->AddComponent<Image>();
    return o;
  }
  int TapsOf(const char* path) { return world.Find(path)->GetComponent<Taps>()->count; }

  World world;
  Camera* camera = nullptr;
};

TEST_P(ScriptAimTest, PressesOnlyWhereAFingerCould) {
  const Case& c = GetParam();
  const ScriptAim aim = c.control ? ScriptAim::AtControl(world, c.path) : ScriptAim::AtObject(world, c.path);
  EXPECT_EQ(aim.miss, c.miss);
  EXPECT_NE(aim.Reason().find(c.reason), std::string::npos) << aim.Reason();
  if (!c.tapped) return;
  Input& input = Input::Of(world);
  input.Push({InputEvent::Type::PointerDown, aim.pixel});
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(TapsOf(c.tapped), 1) << "the press took " << c.tapped;
  for (const char* other : {"Front", "Back", "Aside"})
    if (std::string(other) != c.tapped) {
      EXPECT_EQ(TapsOf(other), 0) << other;
    }
}

using Miss = ScriptAim::Miss;
const Case kCases[] = {
    {"AnObjectInView", "Front", false, Miss::None, "Front", ""},
    // Hidden behind another object: pressed where a finger would, and the ray takes the front one.
    {"AnObjectBehindAnother", "Back", false, Miss::None, "Front", ""},
    {"AnObjectOffTheSide", "Aside", false, Miss::OffScreen, nullptr, "it is off screen (at "},
    {"AnObjectBehindTheCamera", "BehindTheCamera", false, Miss::NotInView, nullptr, "not in this view"},
    {"AnInactiveObject", "Inactive", false, Miss::NotInView, nullptr, "not in this view"},
    {"AnObjectUnderAControl", "UnderThePanel", false, Miss::Covered, nullptr, "covered by the control UI/Panel"},
    {"NoSuchObject", "Nowhere", false, Miss::NoObject, nullptr, "no object has that path"},
    {"AControl", "UI/Panel", true, Miss::None, nullptr, ""},
    {"AControlUnderItsOwnLabel", "UI/Button", true, Miss::None, nullptr, ""},
    {"AControlUnderAnother", "UI/Under", true, Miss::Covered, nullptr, "covered by the control UI/Over"},
    {"AControlOnTop", "UI/Over", true, Miss::None, nullptr, ""},
    {"AnInactiveControl", "UI/Gone", true, Miss::NotInView, nullptr, "not in this view"},
    {"AControlOffTheScreen", "UI/Outside", true, Miss::OffScreen, nullptr, "off screen (at 700, 100)"},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(ScriptAim, ScriptAimTest, testing::ValuesIn(kCases), CaseName);

TEST(ScriptAimReasonTest, PointsAreShownInLogicalPixels) {
  ScriptAim aim;
  aim.miss = ScriptAim::Miss::OffScreen;
  aim.pixel = {1750, 1300};
  EXPECT_EQ(aim.Reason(2.0f), "it is off screen (at 875, 650)");
}

TEST(ScriptAimCameraTest, WithoutAnActiveCameraNothingIsInView) {
  World world;
  world.CreateObject("Box")->AddComponent<BoxCollider>();
  SceneObject* eye = world.CreateObject("Camera");
  eye->AddComponent<Camera>();
  eye->SetActive(false);
  EXPECT_EQ(ScriptAim::AtObject(world, "Box").miss, ScriptAim::Miss::NotInView);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// drag-ui's points: fractions of the control's rectangle from its top left, as the
// screen shows it, turned with the control; another control over the point covers it.
TEST(ScriptAimFractionTest, AFractionIsAPointOfTheControlAsTheScreenShowsIt) {
  World world;
  SceneObject* ui = world.CreateObject("UI");
  ui->AddComponent<Canvas>();
  SceneObject* strip = world.CreateObject("Strip", ui);
  auto* rect = strip->AddComponent<UiRect>();
  rect->SetSizeDelta({200, 40});
  rect->SetScreenPosition({270, 480});  // pixels 170..370 × 460..500
  strip->AddComponent<Image>();
  SceneObject* cover = world.CreateObject("Cover", ui);
  cover->AddComponent<UiRect>()->SetSizeDelta({20, 20});
  cover->GetComponent<UiRect>()->SetScreenPosition({360, 490});
  cover->AddComponent<Image>();

  struct Case {
    glm::vec2 fraction;
    glm::vec2 pixel;
  };
  const Case cases[] = {{{0, 0}, {170, 460}}, {{0.5f, 0.5f}, {270, 480}}, {{0.25f, 1}, {220, 500}}};
  for (const Case& c : cases) {
    const ScriptAim aim = ScriptAim::AtControl(world, "UI/Strip", c.fraction);
    EXPECT_EQ(aim.miss, ScriptAim::Miss::None);
    EXPECT_NEAR(aim.pixel.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(aim.pixel.y, c.pixel.y, 1e-3f);
  }
  EXPECT_EQ(ScriptAim::AtControl(world, "UI/Strip", {0.95f, 0.75f}).miss, ScriptAim::Miss::Covered);
  // Turned a quarter about its centre, its own top-left corner has gone elsewhere on the screen.
  strip->transform().SetLocalRotation(AngleAxis(90.0f, {0.0f, 0.0f, 1.0f}));
  const auto corner = ui::ControlPoint(world, *strip, {0, 0});
  ASSERT_TRUE(corner.has_value());
  const glm::vec2 upperLeft = rect->ScreenCorners()[1];
  EXPECT_NEAR(corner->x, upperLeft.x, 1e-3f);
  EXPECT_NEAR(corner->y, upperLeft.y, 1e-3f);
  EXPECT_GT(glm::distance(*corner, glm::vec2(170, 460)), 50.0f);
}

}  // namespace
}  // namespace platform
