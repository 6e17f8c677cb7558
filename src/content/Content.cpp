#include "content/Content.h"

#include "content/DemoScene.h"
#include "game/GameStats.h"
#include "platform/scene/World.h"

namespace content {

void BuildScene(platform::World& world) { BuildDemoScene(world); }

platform::GameHooks Hooks() {
  platform::GameHooks hooks;
  hooks.buildScene = BuildScene;
  hooks.describe = [](platform::World& world, nlohmann::json& state) {
    state["view"] = "kitchen";
    state["stats"] = GameStats::Of(world).ToJson();
  };
  return hooks;
}

}  // namespace content
