// Eases: exact ends, known values, and the flashing curves.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Relies on OutFlash being the last enumerator and on values running from 0 without gaps; an ease
// added after it would escape the loop below.
constexpr int kEaseCount = static_cast<int>(Ease::OutFlash) + 1;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump) {
  for (int e = 0; e < kEaseCount; ++e) {
    SCOPED_TRACE(e);
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    // Out of range is clamped, so a tween that overshoots its time lands on the end.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    // No jump onto the ends: the last frame of a tween must not snap.
    EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 0.01f);
    // Floats just below 1 lie about 6e-8 apart, so this time is still distinct from 1. It catches
    // a curve that returns 1 exactly at the end but whose formula stops short of it.
    EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  // Most values can be checked by hand: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 2 *
  // 0.25^2 = 0.875 at 0.75. In and Out forms mirror each other, so InElastic at 0.9 and OutElastic
  // at 0.1 add up to 1. Back and Elastic leave the range 0 to 1 on purpose, so results must not be
  // clamped.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.9f, -0.25f},
      {Ease::OutElastic, 0.1f, 1.25f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
  }
}

TEST(EaseTest, FlashingCurvesGoBackAndForthWhileRising) {
  for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash}) {
    SCOPED_TRACE(static_cast<int>(ease));
    constexpr int kSamples = 1000;
    int turns = 0;
    float previous = 0.0f, previousStep = 0.0f, latePeak = 0.0f, earlyPeak = 0.0f;
    // Starts at 1 because previous already holds the value at time 0.
    for (int i = 1; i <= kSamples; ++i) {
      float t = static_cast<float>(i) / kSamples;
      float v = EaseValue(ease, t);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      float step = v - previous;
      // A negative product means the direction changed since the last step that moved.
      if (step * previousStep < 0.0f) ++turns;
      // Flat steps are skipped so that a turn across a plateau still counts: steps of 0.01, 0 and
      // -0.01 make one turn, where remembering the 0 would hide it.
      if (step != 0.0f) previousStep = step;
      previous = v;
      // Binds to the peak of the half this sample belongs to; the sample at exactly 0.5 counts as
      // late.
      float& peak = t < 0.5f ? earlyPeak : latePeak;
      peak = std::max(peak, v);
    }
    EXPECT_GE(turns, 4);            // at least two flashes back and forth
    EXPECT_GT(latePeak, earlyPeak);   // and it makes progress meanwhile
  }
}

}  // namespace
}  // namespace platform
