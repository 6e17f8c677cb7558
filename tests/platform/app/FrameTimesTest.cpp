#include "platform/app/FrameTimes.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FrameTimesTest, RateCountsTheTimeBetweenTheFirstAndTheLastFrame) {
  struct Case {
    std::vector<double> intervals;  // seconds since the previous frame, one per frame
    double rate;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{0.5}, 0.0},                         // one frame has no rate
      {{5.0, 1.0 / 60, 1.0 / 60}, 60.0},    // the wait before the first frame is not counted
      {{0.0, 0.01, 0.03, 0.02}, 50.0},      // three intervals over 0.06 s
      {{0.0, 0.0}, 0.0},                    // no time passed: no rate rather than infinity
  };
  for (const Case& c : cases) {
    FrameTimes times;
    for (double interval : c.intervals) times.Add(interval, 0.001);
    EXPECT_NEAR(times.rate(), c.rate, 1e-9) << c.intervals.size() << " frames";
  }
}

TEST(FrameTimesTest, WorkIsSummedUpByItsMedianAndItsSlowFrames) {
  FrameTimes times;
  EXPECT_EQ(times.medianWork(), 0.0);
  EXPECT_EQ(times.slowWork(), 0.0);
  // Twenty frames of 1..20 ms, out of order: the median is the 10th, the 95th percentile the 19th.
  for (int ms : {7, 20, 1, 13, 2, 19, 3, 18, 4, 17, 5, 16, 6, 15, 8, 14, 9, 12, 10, 11})
    times.Add(1.0 / 60, ms / 1000.0);
  EXPECT_DOUBLE_EQ(times.medianWork(), 0.010);
  EXPECT_DOUBLE_EQ(times.slowWork(), 0.019);
  EXPECT_EQ(times.Summary(), "20 frames, 60.0 frames/s; each frame's work 10.00 ms (median), 19.00 ms (95th percentile)");

  FrameTimes one;
  one.Add(0.0, 0.004);
  EXPECT_DOUBLE_EQ(one.medianWork(), 0.004);
  EXPECT_DOUBLE_EQ(one.slowWork(), 0.004);
}

}  // namespace
}  // namespace platform
