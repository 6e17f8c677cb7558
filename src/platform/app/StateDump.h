#pragma once
// StateDump: the world's state as JSON, for tests and for reading what a run did.
//
//   { "time", "frame", "presses", "saved": {key: value, ...}, "objects": [
//       {"path", "active", "components": {"ClassName": {...}, ...}}, ...] }
//
// plus whatever the game adds (its view and running totals). Objects are listed in
// scene order; an object is listed when it carries a behaviour of the game, with
// every one of its components that has state to show.
#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class World;

nlohmann::json DumpState(World& world);

// Writes `state` to `path` ("-": stdout). False with `error` set when it cannot.
bool WriteStateDump(const nlohmann::json& state, const std::string& path, std::string* error);

}  // namespace platform
