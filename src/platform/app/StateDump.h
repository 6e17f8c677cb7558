#pragma once
// StateDump: the world's state as JSON, for tests and for reading what a run did.
//
//   { "time", "frame", "presses", "saved": {key: value, ...}, "objects": [
//       {"path", "active", "position": [x, y, z], "components": {"ClassName": {...}, ...}}, ...] }
//
// plus whatever the game adds (its view and running totals). Objects are listed in
// scene order; an object is listed when it carries a behaviour of the game, with
// every one of its components that has state to show. An object's position is
// its world position, rounded as DumpRounded does.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class SceneObject;
class World;

// The whole dump of `world` as laid out above, without the game's additions.
nlohmann::json DumpState(World& world);

// `value` rounded to the nearest 1e-4 (halves away from zero), -0 as 0, so that
// builds whose maths differ in the last digit write the same dump text. From
// 4.5e11 up (whole steps already), NaN and infinities pass through as they are
// (JSON writes the last two as null).
double DumpRounded(double value);
// A world point (world units) as [x, y, z], each coordinate rounded by DumpRounded.
nlohmann::json DumpPoint(const glm::vec3& point);

// An object as the dump names it: its path name, or null for none.
nlohmann::json DumpName(const SceneObject* object);
// A list of objects (anything whose elements have get(), such as Refs) as an array of DumpName.
template <typename List>
nlohmann::json DumpNames(const List& objects) {
  nlohmann::json names = nlohmann::json::array();
  for (const auto& o : objects) names.push_back(DumpName(o.get()));
  return names;
}

// Writes `state` to `path` ("-": stdout). False with `error` set when it cannot.
bool WriteStateDump(const nlohmann::json& state, const std::string& path, std::string* error);

}  // namespace platform
