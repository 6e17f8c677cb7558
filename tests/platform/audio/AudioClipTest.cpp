// Clips: length from the sample count and rate, 16-bit conversion both ways.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

// Builds clips from float and 16-bit samples and checks their length and the conversion between
// the two forms.
TEST(AudioClipTest, LengthIsSamplesOverRate) {
  struct Case {
    int rate;
    size_t samples;
    float seconds;
  };
  // 500 samples at rate 10 must last 0.5 s, their length at 1000 Hz.
  const Case cases[] = {{22050, 22050, 1.0f}, {8000, 2000, 0.25f}, {44100, 0, 0.0f}, {10, 500, 0.5f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AudioClip("c", c.rate, std::vector<float>(c.samples)).length(), c.seconds) << c.rate;
}

TEST(AudioClipTest, SixteenBitSamplesConvertBothWaysAndOverloadsClip) {
  AudioClip fromInt("i", 8000, std::vector<int16_t>{0, 32767, -32767, -32768, 16384});
  EXPECT_FLOAT_EQ(fromInt.samples()[1], 1.0f);
  EXPECT_FLOAT_EQ(fromInt.samples()[3], -1.0f);
  EXPECT_NEAR(fromInt.samples()[4], 0.5f, 1e-4f);
  AudioClip loud("f", 8000, std::vector<float>{1.5f, -2.0f, 0.25f});
  // Values are clipped to -1..1 and scaled by 32767, so 0.25 gives 8191.75, rounded to 8192.
  EXPECT_EQ(loud.ToInt16(), (std::vector<int16_t>{32767, -32767, 8192}));
}

}  // namespace
}  // namespace platform
