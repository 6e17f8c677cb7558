// Timed routines: waits, stops, and the self-renewing chains the game's
// dispatcher and spawners are built from.
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Gives the tests routines to start on a real component. Stamper and StopsItself leave their trace
// in stamps, Chain in links, so a test starts one, moves the world's clock on and reads those
// fields.
class Host : public Component {
 public:
  const char* ClassName() const override { return "Host"; }

  std::vector<float> stamps;  // game time at each resume
  int links = 0;
  int maxLinks = 0;

  Routine Stamper(float wait, int times) {
    for (int i = 0; i < times; ++i) {
      co_await Wait(wait);
      stamps.push_back(world().time());
    }
  }

  // Starts a fresh copy of itself at its end, as a repeating dispatcher does.
  Routine Chain() {
    co_await NextFrame();
    // The count goes up before the comparison, so with maxLinks at 3 the third link makes it 3 and
    // starts no successor: the chain ends by itself.
    if (++links < maxLinks) StartCoroutine(Chain());
  }

  Routine StopsItself() {
    co_await NextFrame();
    stamps.push_back(1);
    // This stops the very routine that is running: the body goes on to its next co_await and is
    // not resumed from there.
    StopAllCoroutines();
    co_await NextFrame();
    stamps.push_back(2);  // never reached
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The world owns the host, so the pointer dangles once its object has been destroyed and a frame
  // has run.
  RoutineTest() { host = world.CreateObject("host")->AddComponent<Host>(); }
  World world;
  Host* host;
};

TEST_F(RoutineTest, WaitResumesAtTheFirstFrameAfterTheTimeHasPassed) {
  host->StartCoroutine(host->Stamper(0.1f, 3));
  world.Advance(1.0f);
  ASSERT_EQ(host->stamps.size(), 3u);
  // Frames are 1/60 s: 0.1 s is six frames, exactly.
  EXPECT_NEAR(host->stamps[0], 0.1f, 1e-4f);
  // Each wait counts from the resume before it, so the second ends near 0.1 + 0.1.
  EXPECT_NEAR(host->stamps[1], 0.2f, 1e-4f);
  EXPECT_NEAR(host->stamps[2], 0.3f, 1e-4f);
}

TEST_F(RoutineTest, ShortWaitsResumeAtMostOncePerFrame) {
  host->StartCoroutine(host->Stamper(0.0f, 5));
  world.Advance(5.0f / 60.0f);
  ASSERT_EQ(host->stamps.size(), 5u);
  for (size_t i = 1; i < host->stamps.size(); ++i) EXPECT_GT(host->stamps[i], host->stamps[i - 1]);
}

TEST_F(RoutineTest, StopAllAndDestroyEndThem) {
  // A thousand waits of 0.02 s last at least 20 s, so only the stop can end this routine within
  // the test.
  host->StartCoroutine(host->Stamper(0.02f, 1000));
  world.Advance(0.1f);
  size_t before = host->stamps.size();
  host->StopAllCoroutines();
  world.Advance(0.1f);
  EXPECT_EQ(host->stamps.size(), before);

  size_t frames = Routine::LiveFrames();
  host->StartCoroutine(host->Stamper(0.02f, 1000));
  EXPECT_EQ(Routine::LiveFrames(), frames + 1);
  world.Destroy(&host->gameObject());
  // Destroy is deferred to the end of a frame; one of zero length is enough to carry it out.
  world.Frame(0.0f);
  EXPECT_EQ(Routine::LiveFrames(), frames);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnComponentsRoutines) {
  host->StartCoroutine(host->StopsItself());
  world.Advance(0.1f);
  EXPECT_EQ(host->stamps, (std::vector<float>{1}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
  host->gameObject().SetActive(false);
  size_t frames = Routine::LiveFrames();
  host->StartCoroutine(host->Stamper(0.0f, 1));
  // Calling Stamper makes the coroutine frame before StartCoroutine can refuse it, so an unchanged
  // count shows the refused one was freed.
  EXPECT_EQ(Routine::LiveFrames(), frames);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, ASelfRenewingChainOfAHundredThousandLinksRunsInConstantMemory) {
  host->maxLinks = 100000;
  size_t baseline = Routine::LiveFrames();
  host->StartCoroutine(host->Chain());
  size_t most = 0;
  // The limit on i ends the loop even if the chain breaks off early.
  for (int i = 0; i < 100001 && host->links < host->maxLinks; ++i) {
    world.Frame(1.0f / 60.0f);
    most = std::max(most, Routine::LiveFrames() - baseline);
  }
  EXPECT_EQ(host->links, 100000);
  EXPECT_LE(most, 1u);  // the old link is freed in the frame the new one starts
  EXPECT_EQ(Routine::LiveFrames(), baseline);
}

}  // namespace
}  // namespace platform
