// Delayed calls by method name: once, repeating, cancelled, and ended with their object.
#include "platform/scheduler/Scheduler.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class Caller : public Component {
 public:
  const char* ClassName() const override { return "Caller"; }
  std::vector<float> calls;
  void Tick() { calls.push_back(world().time()); }
  // CancelInvoke without a name drops the caller's whole set of calls, including the repeating one
  // now running. The marker is pushed first, so the list shows how many times this ran.
  void CancelMe() {
    calls.push_back(-1);
    CancelInvoke();
  }
  // Pushes the time before it tests the size, so the chain ends itself: at sizes 1 and 2 it queues
  // another call, at size 3 it does not.
  void Again() {
    calls.push_back(world().time());
    if (calls.size() < 3) Invoke(&Caller::Again, "Again", 0.0f);
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() { caller = world.CreateObject("c")->AddComponent<Caller>(); }
  World world;
  Caller* caller;
};

TEST_F(SchedulerTest, OnceAfterTheDelay) {
  caller->Invoke(&Caller::Tick, "Tick", 0.5f);
  EXPECT_TRUE(caller->IsInvoking("Tick"));
  world.Advance(1.0f);
  ASSERT_EQ(caller->calls.size(), 1u);
  EXPECT_NEAR(caller->calls[0], 0.5f, 1e-4f);
  EXPECT_FALSE(caller->IsInvoking("Tick"));
}

TEST_F(SchedulerTest, RepeatingWithFirstDelayAndPeriod) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.1f, 0.25f);
  world.Advance(1.0f);
  ASSERT_EQ(caller->calls.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
  EXPECT_NEAR(caller->calls[3], 0.85f, 1.0f / 60.0f);
}

TEST_F(SchedulerTest, APeriodShorterThanAFrameCatchesUpWithinTheFrame) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.0f, 0.005f);
  world.Advance(0.1f);
  // The call at time 0 plus 0.1 / 0.005 = 20 periods makes 21; the margin of one lets float
  // rounding put the last call on either side of the end.
  EXPECT_NEAR(static_cast<double>(caller->calls.size()), 21.0, 1.0);
}

TEST_F(SchedulerTest, CancelByNameAndAll) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.0f, 0.02f);
  // The same method waits under a second name, so a cancel that went by method would drop both.
  // Its 0.5 s are not up after 0.1 + 0.3 s, so an unchanged n shows that Tick has stopped.
  caller->Invoke(&Caller::Tick, "Other", 0.5f);
  world.Advance(0.1f);
  caller->CancelInvoke("Tick");
  EXPECT_FALSE(caller->IsInvoking("Tick"));
  EXPECT_TRUE(caller->IsInvoking("Other"));
  size_t n = caller->calls.size();
  world.Advance(0.3f);
  EXPECT_EQ(caller->calls.size(), n);
  caller->CancelInvoke();
  world.Advance(1.0f);
  EXPECT_EQ(caller->calls.size(), n);
}

TEST_F(SchedulerTest, ACallMayCancelItselfAndQueueAgain) {
  caller->InvokeRepeating(&Caller::CancelMe, "CancelMe", 0.0f, 0.02f);
  world.Advance(0.2f);
  // Ten periods of 0.02 s fit into 0.2 s, yet there is one entry, since the first call ended the
  // repetition.
  EXPECT_EQ(caller->calls, (std::vector<float>{-1}));

  caller->calls.clear();
  caller->Invoke(&Caller::Again, "Again", 0.0f);
  world.Advance(0.2f);
  ASSERT_EQ(caller->calls.size(), 3u);
  // A call queued with no delay from inside a call waits for the next frame.
  EXPECT_GT(caller->calls[1], caller->calls[0]);
}

TEST_F(SchedulerTest, CallsEndWithTheirObjectButGoOnWhileItIsInactive) {
  caller->InvokeRepeating(&Caller::Tick, "Tick", 0.0f, 0.02f);
  caller->gameObject().SetActive(false);
  world.Advance(0.1f);
  EXPECT_FALSE(caller->calls.empty());
  world.Destroy(&caller->gameObject());
  // This frame adds no game time; it lets the world finish the Destroy before the pending calls
  // are counted.
  world.Frame(0.0f);
  EXPECT_EQ(world.scheduler().Pending(), 0u);
}

}  // namespace
}  // namespace platform
