// The overlay canvas: the hand sits on the pointer whatever the screen's size,
// Space and J show and hide the hand and the field, only with --debug, and keys
// typed into the field are the field's.
#include "camera/CanvasControl.h"

#include "camera/OverlayFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace overlay_test {
namespace {

using platform::InputEvent;
namespace keys = platform::keys;

// Drives CanvasControl through whole frames: a test builds the overlay, runs one frame to start
// it, pushes input, then runs another frame before looking at the result. Tests with several cases
// build a fresh world for each, so no toggled state carries over. Results are read from the scene
// objects and from the control's own dump.
class CanvasControlTest : public OverlayFixture {
 protected:
  // Looked up on each call because Build replaces the hand along with its world.
  platform::UiRect* HandRect() const { return hand->GetComponent<platform::UiRect>(); }
  nlohmann::json Dump() const {
    nlohmann::json out;
    control->DumpState(out);
    return out;
  }
};

TEST_F(CanvasControlTest, TheHandSitsOnThePointerOnEveryScreen) {
  struct Case {
    glm::ivec2 screen;
    // Reference size over screen size: 540/1080 gives 0.5. For 1280x720 the two ratios, 540/1280
    // and 960/720, differ, and 0.75 is their geometric mean.
    glm::vec2 scale;  // canvas units per pixel
  };
  // The reference screen, a high-DPI phone, and a landscape window (a blend of both scales).
  const Case cases[] = {{{540, 960}, {1.0f, 1.0f}}, {{1080, 1920}, {0.5f, 0.5f}}, {{1280, 720}, {0.75f, 0.75f}}};
  for (const Case& c : cases) {
    Build(true, c.screen);
    Frame();
    // Off centre on both axes, so a missed vertical flip shows: on the 540x960 screen the pointer
    // is at y = 720, and its mirror image would be at 240.
    const glm::vec2 pointer{c.screen.x * 0.25f, c.screen.y * 0.75f};
    Push(InputEvent::Type::PointerMove, pointer);
    Frame();
    EXPECT_FLOAT_EQ(Dump().at("mXScale").get<float>(), c.scale.x);
    EXPECT_FLOAT_EQ(Dump().at("mYScale").get<float>(), c.scale.y);
    const glm::vec2 at = HandRect()->ScreenPosition();
    EXPECT_NEAR(at.x, pointer.x, 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(at.y, pointer.y, 0.01f) << c.screen.x << "x" << c.screen.y << ": pixels run down, canvas units up";
  }
}

TEST_F(CanvasControlTest, SpaceTogglesTheHandAndJTheField) {
  struct Case {
    // Key pushes the press and the release together, so each entry is a complete tap within its
    // frame.
    std::vector<platform::KeyCode> presses;  // one frame each
    bool hand, field;
  };
  // In the J, Space, J row the field shows, the hand hides, then the field hides, leaving both
  // off. The E row checks that an unrelated key changes neither.
  const Case cases[] = {{{}, true, false},
                        {{keys::Space}, false, false},
                        {{keys::Space, keys::Space}, true, false},
                        {{keys::J}, true, true},
                        {{keys::J, keys::Space, keys::J}, false, false},
                        {{keys::E}, true, false}};
  for (const Case& c : cases) {
    Build();
    Frame();
    for (platform::KeyCode key : c.presses) {
      Key(key);
      Frame();
    }
    EXPECT_EQ(hand->activeSelf(), c.hand) << c.presses.size() << " presses";
    EXPECT_EQ(field->gameObject().activeSelf(), c.field) << c.presses.size() << " presses";
  }
}

TEST_F(CanvasControlTest, WithoutDebugTheKeysDoNothingAndTheHandStays) {
  Build(false);
  Frame();
  // Taken after the first frame, so anything that starting does to the hand is already part of the
  // baseline.
  const glm::vec2 before = HandRect()->anchoredPosition();
  Push(InputEvent::Type::PointerMove, {300, 300});
  Key(keys::Space);
  Key(keys::J);
  Frame();
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(field->gameObject().activeSelf());
  EXPECT_EQ(HandRect()->anchoredPosition(), before);
}

TEST_F(CanvasControlTest, KeysTypedIntoTheFieldAreTextNotToggles) {
  Build();
  Frame();
  Key(keys::J);
  Frame();
  ASSERT_TRUE(field->gameObject().activeSelf());
  field->ActivateInputField();
  platform::InputEvent text{InputEvent::Type::Text};
  // Characters arrive as their own event type; Key sends only key codes, so the text has to be
  // pushed separately.
  text.text = "j 12";
  platform::Input::Of(*world).Push(text);
  Key(keys::J);
  // Would hide the hand if the focused field did not keep the key to itself.
  Key(keys::Space);
  Frame();
  EXPECT_TRUE(field->gameObject().activeSelf()) << "J typed into the field leaves it shown";
  EXPECT_TRUE(hand->activeSelf());
  // Ends the editing, which the last step relies on: J works as a toggle again only once the field
  // has lost focus.
  Key(keys::Return);
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(Dump().at("text"), "j 12") << "the entered text stays, and nothing acts on it";
  Key(keys::J);
  Frame();
  EXPECT_FALSE(field->gameObject().activeSelf()) << "out of the field, J hides it again";
}

}  // namespace
}  // namespace overlay_test
