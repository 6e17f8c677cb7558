#pragma once
// DemoScene: a small room that exercises the engine end to end — a floor, a few
// boxes to tap, a walker going between points, a looping sound. It is not the
// game: the program runs it with --scene demo, for tests of the program itself that
// need a scene of plain boxes.
#include "platform/app/App.h"

namespace platform {
class World;
}

namespace demo {

void BuildDemoScene(platform::World& world);

// The program's hooks for the demo room: its scene and the dump additions every run has.
platform::GameHooks Hooks();

}  // namespace demo
