#pragma once
// DemoScene: a small room that exercises the engine end to end — a floor, a few
// boxes to tap, a walker going between points, a looping sound.
namespace platform {
class World;
}

namespace content {

void BuildDemoScene(platform::World& world);

}  // namespace content
