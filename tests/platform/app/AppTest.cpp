// The program hands --debug to the world it runs, so the developer's keys act
// only in a debug run.
#include "platform/app/App.h"

#include "platform/scene/World.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AppTest, TheWorldKnowsWhetherTheRunIsADebugRun) {
  for (const bool debug : {false, true}) {
    Options options;
    options.headless = true;
    options.seconds = 0.05;
    options.debug = debug;
    bool seen = !debug;
    bool built = false;
    GameHooks hooks;
    hooks.buildScene = [&](World& world) {
      built = true;
      seen = world.debug;
    };
    App app(options, hooks);
    std::string error;
    ASSERT_TRUE(app.Prepare("", &error)) << error;
    std::unique_ptr<Store> store = Store::OpenMemory();
    EXPECT_EQ(app.Run(*store), 0);
    ASSERT_TRUE(built);
    EXPECT_EQ(seen, debug) << "--debug " << debug;
  }
  EXPECT_FALSE(World().debug) << "a world made elsewhere (a test) is not a debug run";
}

}  // namespace
}  // namespace platform
