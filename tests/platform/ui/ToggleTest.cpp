// A switch flips when a press that began on it is released on it, shows its "on"
// picture only while on, and tells its listeners of every change.
#include "platform/ui/Toggle.h"

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace platform {
namespace {

// A 100×50 switch in the middle of the reference screen (pixels 220..320 × 455..505)
// whose "On" picture covers it.
struct Switch {
  Switch() {
    SceneObject* canvas = world.CreateObject("UI");
    canvas->AddComponent<Canvas>();
    SceneObject* o = world.CreateObject("Switch", canvas);
    o->AddComponent<UiRect>()->SetSizeDelta({100, 50});
    o->AddComponent<Image>();
    on = world.CreateObject("On", o);
    on->AddComponent<UiRect>()->SetSizeDelta({100, 50});
    // The picture is a child of the switch and covers it whole, so it would be the topmost control
    // under a press. With raycastTarget off, the press lands on the switch's own image beneath.
    on->AddComponent<Image>()->raycastTarget = false;
    toggle = o->AddComponent<Toggle>();
    toggle->SetGraphic(on);
    toggle->onValueChanged.push_back([this](bool v) { changes.push_back(v); });
  }
  void Click(glm::vec2 down, glm::vec2 up) {
    ui::PointerDown(world, down, ui::kMouseFinger);
    ui::PointerUp(world, up, ui::kMouseFinger);
  }

  World world;
  Toggle* toggle = nullptr;
  SceneObject* on = nullptr;
  std::vector<bool> changes;
};

TEST(ToggleTest, AClickOnItFlipsItAndShowsIt) {
  Switch s;
  EXPECT_FALSE(s.on->activeSelf()) << "off shows the off picture";
  s.Click({270, 480}, {300, 490});
  EXPECT_TRUE(s.toggle->isOn());
  EXPECT_TRUE(s.on->activeSelf());
  // Close to the corner of the switch's area, so the flip back also shows that a click away from
  // the centre counts.
  s.Click({230, 460}, {230, 460});
  EXPECT_FALSE(s.toggle->isOn());
  EXPECT_FALSE(s.on->activeSelf());
  EXPECT_EQ(s.changes, (std::vector<bool>{true, false}));
}

TEST(ToggleTest, NoFlipWithoutAWholeClickOnAnInteractableSwitch) {
  struct Case {
    const char* name;
    std::function<void(Switch&)> arrange;
    glm::vec2 down, up;
  };
  // x = 400 lies right of the switch's edge at 320, so in the first two cases one half of the
  // click misses. The fader sits on the switch's own object, so its flag has to hold for that
  // object and not just for children below it.
  const Case cases[] = {
      {"released beside it", [](Switch&) {}, {270, 480}, {400, 480}},
      {"pressed beside it", [](Switch&) {}, {400, 480}, {270, 480}},
      {"not interactable", [](Switch& s) { s.toggle->interactable = false; }, {270, 480}, {270, 480}},
      {"under a fader that forbids it",
       [](Switch& s) { s.toggle->gameObject().AddComponent<GroupFader>()->interactable = false; }, {270, 480},
       {270, 480}},
  };
  for (const Case& c : cases) {
    // Each case gets a new switch, because what arrange sets would otherwise carry over into the
    // next one.
    Switch s;
    c.arrange(s);
    SCOPED_TRACE(c.name);
    s.Click(c.down, c.up);
    EXPECT_FALSE(s.toggle->isOn());
    EXPECT_TRUE(s.changes.empty());
  }
}

TEST(ToggleTest, ShowingALoadedStateTellsNoListener) {
  Switch s;
  s.toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(s.on->activeSelf());
  // The silent call has already turned the switch on, so this one asks for the state it is in and
  // tells nobody either. Had the first call left the state off, this one would add an entry.
  s.toggle->SetIsOn(true);
  EXPECT_TRUE(s.changes.empty()) << "no change, no call";
}

}  // namespace
}  // namespace platform
