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

}  // namespace content
