#pragma once
// PathBench: a room of its own for watching the nozzle paths — a cake stand, the
// bench above it and a marker that traces the bench's rings and spirals. The
// program runs it with --scene path-bench.
#include "platform/app/App.h"

namespace platform {
class World;
}

namespace content {

// Where the bench stands; the marker starts there too.
inline constexpr glm::vec3 kPathBenchPlace{0.0f, 1.0f, 0.0f};

void BuildPathBench(platform::World& world);

// The program's hooks for the bench: its scene and the dump additions every run has.
platform::GameHooks PathBenchHooks();

}  // namespace content
