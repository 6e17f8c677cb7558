// Which control lies under a pixel, in which order controls are drawn, and where
// a script taps a control it names.
#include "platform/ui/UiEvents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

// A control of `size` canvas units centred at `centre` (canvas units from the
// lower-left corner) under `parent`, with an image.
Image* AddImage(World& world, const char* name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
  SceneObject* o = world.CreateObject(name, parent);
  auto* rect = o->AddComponent<UiRect>();
  rect->SetSizeDelta(size);
  rect->SetCanvasPosition(centre);
  return o->AddComponent<Image>();
}

Canvas* AddCanvas(World& world, const char* name, int sortOrder) {
  Canvas* canvas = world.CreateObject(name)->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

// The interface on the 540×960 reference screen: a canvas, a full-screen panel
// with a fader, and a 200×100 button in the middle (pixels 170..370 × 430..530).
struct Interface {
  Interface() {
    canvas = AddCanvas(world, "UI", 0);
    SceneObject* panelObject = world.CreateObject("Panel", &canvas->gameObject());
    panelObject->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
    panelObject->GetComponent<UiRect>()->SetSizeDelta({0, 0});
    fader = panelObject->AddComponent<GroupFader>();
    panel = panelObject;
    image = AddImage(world, "ViewButton", panel, {270, 480}, {200, 100});
    button = image->gameObject().AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }

  World world;
  Canvas* canvas = nullptr;
  SceneObject* panel = nullptr;
  GroupFader* fader = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

class UiEventsTest : public testing::Test, public Interface {};

TEST_F(UiEventsTest, PointerOverControl) {
  struct Case {
    const char* name;
    std::function<void(Interface&)> setup;
    glm::vec2 pixel;
    bool over;
  };
  const glm::vec2 onButton(200, 450), offButton(100, 450);
  const Case cases[] = {
      {"on the image", [](Interface&) {}, onButton, true},
      {"on its edge", [](Interface&) {}, {170, 430}, true},
      {"beside it", [](Interface&) {}, offButton, false},
      {"off screen", [](Interface&) {}, {-5, 450}, false},
      {"canvas object inactive", [](Interface& t) { t.canvas->gameObject().SetActive(false); }, onButton, false},
      {"canvas disabled", [](Interface& t) { t.canvas->SetEnabled(false); }, onButton, false},
      {"control inactive", [](Interface& t) { t.image->gameObject().SetActive(false); }, onButton, false},
      {"image disabled", [](Interface& t) { t.image->SetEnabled(false); }, onButton, false},
      {"not a raycast target", [](Interface& t) { t.image->raycastTarget = false; }, onButton, false},
      {"group faded out", [](Interface& t) { t.fader->alpha = 0.0f; }, onButton, false},
      {"group half faded", [](Interface& t) { t.fader->alpha = 0.5f; }, onButton, true},
      {"group lets the pointer through", [](Interface& t) { t.fader->blocksRaycasts = false; }, onButton, false},
      {"fader disabled", [](Interface& t) {
         t.fader->alpha = 0.0f;
         t.fader->SetEnabled(false);
       }, onButton, true},
      {"transparent image still takes the pointer", [](Interface& t) { t.image->color.w = 0.0f; }, onButton, true},
      {"a label alone lets the pointer through", [](Interface& t) {
         t.image->raycastTarget = false;
         t.image->gameObject().AddComponent<Text>()->text = "View";
       }, onButton, false},
  };
  for (const Case& c : cases) {
    Interface t;
    c.setup(t);
    EXPECT_EQ(ui::IsPointerOverControl(t.world, c.pixel), c.over) << c.name;
  }
}

TEST_F(UiEventsTest, TopMostControlWinsBySortOrderThenHierarchy) {
  // A second canvas made later but sorted below the first.
  Canvas* below = AddCanvas(world, "Below", -1);
  Image* under = AddImage(world, "Under", &below->gameObject(), {270, 480}, {540, 960});
  EXPECT_EQ(ui::ControlAt(world, {200, 450}), &image->gameObject());
  EXPECT_EQ(ui::ControlAt(world, {100, 450}), &under->gameObject()) << "only the lower canvas there";

  below->sortOrder = 1;
  EXPECT_EQ(ui::ControlAt(world, {200, 450}), &under->gameObject()) << "now sorted on top";
  below->sortOrder = 0;
  EXPECT_EQ(ui::ControlAt(world, {200, 450}), &under->gameObject()) << "equal order: the later in the scene";
  below->sortOrder = -1;

  // Within a canvas: a child over its parent, a later sibling over an earlier one.
  Image* icon = AddImage(world, "Icon", &image->gameObject(), {220, 480}, {40, 40});
  EXPECT_EQ(ui::ControlAt(world, {220, 480}), &icon->gameObject());
  Image* cover = AddImage(world, "Cover", panel, {220, 480}, {20, 20});
  EXPECT_EQ(ui::ControlAt(world, {220, 480}), &cover->gameObject());
  EXPECT_EQ(ui::ControlAt(world, {235, 480}), &icon->gameObject());

  std::vector<ui::DrawItem> items = ui::DrawList(world);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic, under);
  EXPECT_EQ(items[1].graphic, image);
  EXPECT_EQ(items[2].graphic, icon);
  EXPECT_EQ(items[3].graphic, cover);
}

TEST_F(UiEventsTest, EqualSortOrdersFollowTheSceneNotTheWaking) {
  // "Early" stands first among the roots but wakes last.
  SceneObject* holder = world.CreateObject("Holder");
  SceneObject* early = world.CreateObject("Early");
  early->SetActive(false);
  early->AddComponent<Canvas>();
  Image* earlyImage = AddImage(world, "EarlyImage", early, {270, 480}, {540, 960});
  Canvas* late = AddCanvas(world, "Late", 0);
  Image* lateImage = AddImage(world, "LateImage", &late->gameObject(), {270, 480}, {540, 960});
  early->SetActive(true);
  const glm::vec2 offButton(100, 100);
  EXPECT_EQ(ui::ControlAt(world, offButton), &lateImage->gameObject()) << "the later root is on top";

  // Moved below an object that comes before "Early", the late canvas is drawn first.
  late->transform().SetParent(&holder->transform());
  EXPECT_EQ(ui::ControlAt(world, offButton), &earlyImage->gameObject());

  // Destroyed, it takes the pointer no more, at once.
  world.Destroy(early->GetComponent<Canvas>());
  EXPECT_EQ(ui::ControlAt(world, offButton), &lateImage->gameObject());
}

TEST_F(UiEventsTest, NestedFadersMultiplyAndNestedCanvasesHide) {
  fader->alpha = 0.5f;
  image->gameObject().AddComponent<GroupFader>()->alpha = 0.5f;
  std::vector<ui::DrawItem> items = ui::DrawList(world);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[0].pixelsPerUnit, 1.0f);
  EXPECT_NEAR(items[0].corners[0].x, 170.0f, 1e-3f);
  EXPECT_NEAR(items[0].corners[0].y, 530.0f, 1e-3f) << "lower-left corner, pixels y down";

  // A canvas inside a canvas is a rectangle of it; disabling it hides what it holds.
  auto* inner = world.CreateObject("Inner", &canvas->gameObject())->AddComponent<Canvas>();
  inner->SetAnchors({0, 0}, {1, 1});
  inner->SetSizeDelta({0, 0});
  EXPECT_FALSE(inner->isRootCanvas());
  Image* badge = AddImage(world, "Badge", &inner->gameObject(), {200, 450}, {10, 10});
  EXPECT_EQ(ui::ControlAt(world, {200, 510}), &badge->gameObject());
  inner->SetEnabled(false);
  EXPECT_EQ(ui::ControlAt(world, {200, 510}), &image->gameObject());
  EXPECT_EQ(ui::DrawList(world).size(), 1u);
}

// What is drawn follows the scene as it changes between draws: a canvas switched
// off and on, moved into another canvas and out again.
TEST_F(UiEventsTest, TheDrawListFollowsCanvasesSwitchedAndMoved) {
  ASSERT_EQ(ui::DrawList(world).size(), 1u);
  Canvas* popup = AddCanvas(world, "Popup", 0);
  Image* card = AddImage(world, "Card", &popup->gameObject(), {270, 700}, {100, 100});
  EXPECT_EQ(ui::DrawList(world).size(), 2u);
  popup->gameObject().SetActive(false);
  EXPECT_EQ(ui::DrawList(world).size(), 1u);
  popup->gameObject().SetActive(true);
  EXPECT_EQ(ui::DrawList(world).size(), 2u);

  popup->transform().SetParent(&panel->transform(), false);
  std::vector<ui::DrawItem> nested = ui::DrawList(world);
  ASSERT_EQ(nested.size(), 2u) << "drawn once, as a part of the outer canvas";
  EXPECT_EQ(nested[1].graphic, card);
  canvas->gameObject().SetActive(false);
  EXPECT_TRUE(ui::DrawList(world).empty()) << "and hidden with it";
  canvas->gameObject().SetActive(true);

  popup->transform().SetParent(nullptr, false);
  popup->sortOrder = -1;
  std::vector<ui::DrawItem> apart = ui::DrawList(world);
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_EQ(apart[0].graphic, card) << "its own canvas again, sorted below";
  world.Destroy(&popup->gameObject());
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(ui::DrawList(world).size(), 1u);
}

// A pop-up built switched off and shown later: its canvas wakes only then, after the
// interface has already been drawn and tapped without it.
TEST_F(UiEventsTest, ACanvasBuiltSwitchedOffIsDrawnAndTappableOnceShown) {
  SceneObject* popupObject = world.CreateObject("Popup");
  popupObject->SetActive(false);
  Canvas* popup = popupObject->AddComponent<Canvas>();
  popup->sortOrder = 1;
  Image* card = AddImage(world, "Card", popupObject, {270, 700}, {100, 100});
  ASSERT_EQ(ui::DrawList(world).size(), 1u);
  EXPECT_EQ(ui::ControlAt(world, {270, 260}), nullptr);

  popupObject->SetActive(true);
  const std::vector<ui::DrawItem> shown = ui::DrawList(world);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].graphic, card);
  EXPECT_EQ(ui::ControlAt(world, {270, 260}), &card->gameObject());
}

TEST_F(UiEventsTest, ScriptTapsAControlByPathAtItsCentre) {
  SceneObject* viewButton = world.Find("UI/Panel/ViewButton");
  ASSERT_EQ(viewButton, &image->gameObject());
  std::optional<glm::vec2> centre = ui::ControlCenter(world, *viewButton);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre->y, 480.0f, 1e-3f);

  ui::PointerDown(world, *centre, ui::kMouseFinger);
  ui::PointerUp(world, *centre, ui::kMouseFinger);
  EXPECT_EQ(clicks, 1);

  // After a resize the centre is found where the control went.
  ui::SetScreenSize(world, {1080, 1920});
  centre = ui::ControlCenter(world, *viewButton);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 540.0f, 1e-3f);
  EXPECT_NEAR(centre->y, 960.0f, 1e-3f);

  canvas->gameObject().SetActive(false);
  EXPECT_FALSE(ui::ControlCenter(world, *viewButton).has_value());
  EXPECT_FALSE(ui::ControlCenter(world, *world.CreateObject("Plain")).has_value());
}

TEST_F(UiEventsTest, WritingTheScreenDirectlyIsPickedUpByTheNextQuery) {
  world.Static<Screen>() = Screen{1080, 1920, 2.0f};
  EXPECT_EQ(ui::ScreenSize(world), glm::vec2(1080, 1920));
  EXPECT_TRUE(ui::IsPointerOverControl(world, {400, 900}));
  EXPECT_FALSE(ui::IsPointerOverControl(world, {200, 450}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

}  // namespace
}  // namespace platform
