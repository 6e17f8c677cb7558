#include "platform/services/PublisherSdk.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

// A duplicate game manager initialises too; neither readiness handler is ever
// called, and neither is kept alive.
TEST(PublisherSdkTest, InitialiseRecordsAndCallsNothingBack) {
  World world;
  PublisherSdk& sdk = PublisherSdk::Of(world);
  EXPECT_FALSE(sdk.initialized());

  int readyCalls = 0;
  auto captured = std::make_shared<int>(0);
  for (int i = 0; i < 2; ++i)
    sdk.Initialize({}, [&readyCalls, captured] { ++readyCalls; });
  world.Advance(1.0f);

  EXPECT_TRUE(sdk.initialized());
  EXPECT_EQ(sdk.initializeCalls(), 2);
  EXPECT_EQ(readyCalls, 0);
  EXPECT_EQ(captured.use_count(), 1);
}

TEST(PublisherSdkTest, EachWorldStartsUninitialised) {
  {
    World first;
    PublisherSdk::Of(first).Initialize({}, nullptr);
  }
  World next;
  EXPECT_FALSE(PublisherSdk::Of(next).initialized());
}

}  // namespace
}  // namespace platform
