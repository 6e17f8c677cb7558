#pragma once
// Content: the game's scene — rooms, templates, meshes, clips and layout numbers —
// and what the program needs to run it.
#include "platform/app/App.h"

namespace platform {
class World;
}

namespace content {

// Builds the scene into a fresh world.
void BuildScene(platform::World& world);

// The program's hooks: scene, state-dump additions, view switch, bot.
platform::GameHooks Hooks();
// The engine's demo room with the program's dump additions, for tests of the program
// itself that need a scene of plain boxes rather than the game.
platform::GameHooks DemoHooks();

}  // namespace content
