// The key wrapper answers what the current world's input answers.
#include "camera/InputHelper.h"

#include "camera/OverlayFixture.h"

#include <gtest/gtest.h>

namespace overlay_test {
namespace {

using platform::InputEvent;
namespace keys = platform::keys;

// Feeds key events to the fixture's world and compares InputHelper's static queries with that
// world's Input while one key is pressed, held and released. The direct expectations beside the
// comparisons matter, since two sides that both answered false would also agree.
class InputHelperTest : public OverlayFixture {
 protected:
  // Sends a single event and runs its frame. The fixture's Key pushes press and release together,
  // which would leave no held frame to look at.
  void Send(InputEvent::Type type, platform::KeyCode key) {
    InputEvent e{type};
    e.key = key;
    platform::Input::Of(*world).Push(e);
    Frame();
  }
};

TEST_F(InputHelperTest, MirrorsTheInputsKeyQueries) {
  const platform::Input& input = platform::Input::Of(*world);
  auto same = [&](platform::KeyCode key, const char* when) {
    EXPECT_EQ(InputHelper::GetKey(key), input.GetKey(key)) << when;
    EXPECT_EQ(InputHelper::GetKeyDown(key), input.GetKeyDown(key)) << when;
    EXPECT_EQ(InputHelper::GetKeyUp(key), input.GetKeyUp(key)) << when;
  };
  Send(InputEvent::Type::KeyDown, keys::J);
  EXPECT_TRUE(InputHelper::GetKeyDown(keys::J));
  same(keys::J, "pressed");
  same(keys::Space, "another key");
  Frame();
  EXPECT_TRUE(InputHelper::GetKey(keys::J));
  EXPECT_FALSE(InputHelper::GetKeyDown(keys::J));
  same(keys::J, "held");
  Send(InputEvent::Type::KeyUp, keys::J);
  EXPECT_TRUE(InputHelper::GetKeyUp(keys::J));
  same(keys::J, "released");
}

}  // namespace
}  // namespace overlay_test
