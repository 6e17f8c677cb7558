#include "platform/services/Haptics.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HapticsTest, EveryPulseIsCountedInItsOwnWorld) {
  {
    World first;
    Haptics::Of(first).PulseWarning();
    Haptics::Of(first).PulseWarning();
    EXPECT_EQ(Haptics::Of(first).pulsesRequested(), 2);
    EXPECT_FALSE(Haptics::Of(first).hasDevice());
  }
  World next;  // the next start of the game begins with no pulses
  EXPECT_EQ(Haptics::Of(next).pulsesRequested(), 0);
}

// Whether this machine has a rumble device or none, opening never fails the game and pulses count.
TEST(HapticsTest, PulsesCountWithOrWithoutADevice) {
  World world;
  Haptics& haptics = Haptics::Of(world);
  const bool opened = haptics.OpenDevice();
  EXPECT_EQ(haptics.hasDevice(), opened);
  haptics.PulseWarning();
  haptics.CloseDevice();
  EXPECT_FALSE(haptics.hasDevice());
  haptics.PulseWarning();
  EXPECT_EQ(haptics.pulsesRequested(), 2);
}

// Switched off by the player, a pulse does nothing, with or without a device.
TEST(HapticsTest, NoPulseWhileSwitchedOff) {
  World world;
  Haptics& haptics = Haptics::Of(world);
  haptics.OpenDevice();
  haptics.enabled = false;
  haptics.PulseWarning();
  EXPECT_EQ(haptics.pulsesRequested(), 0);
  haptics.enabled = true;
  haptics.PulseWarning();
  EXPECT_EQ(haptics.pulsesRequested(), 1);
}

}  // namespace
}  // namespace platform
