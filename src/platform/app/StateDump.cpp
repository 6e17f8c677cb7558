#include "platform/app/StateDump.h"

#include "platform/input/Input.h"
#include "platform/log/Printable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace platform {

namespace {

void DumpObject(const SceneObject& o, nlohmann::json& out) {
  bool listed = false;
  for (const auto& c : o.components())
    if (c->IsBehaviour()) listed = true;
  if (listed) {
    nlohmann::json entry;
    entry["path"] = o.PathName();
    entry["active"] = o.activeInHierarchy();
    entry["position"] = DumpPoint(o.transform().position());
    nlohmann::json comps = nlohmann::json::object();
    for (const auto& c : o.components()) {
      nlohmann::json state;
      c->DumpState(state);
      if (c->IsBehaviour() || (state.is_object() && !state.empty())) {
        // Two components of one class on one object get "Class#1", like paths.
        std::string key = c->ClassName();
        for (int k = 1; comps.contains(key); ++k) key = std::string(c->ClassName()) + "#" + std::to_string(k);
        comps[key] = std::move(state);
      }
    }
    entry["components"] = std::move(comps);
    out.push_back(std::move(entry));
  }
  for (size_t i = 0; i < o.childCount(); ++i) DumpObject(*o.GetChild(i), out);
}

// The dump's precision: a count of these is what the text shows.
constexpr double kStepsPerUnit = 1e4;
// From 2^52 steps on, a value scaled to steps is a whole number already: rounding
// could only change its last digit (or overflow, far out).
constexpr double kWholeStepsFrom = 4503599627370496.0 / kStepsPerUnit;

}  // namespace

double DumpRounded(double value) {
  if (!(std::fabs(value) < kWholeStepsFrom)) return value;  // also NaN and infinities
  // In doubles: the product and the quotient are exact-rounded, so one count of steps
  // always gives the same double, and the same shortest text when written.
  const double rounded = std::round(value * kStepsPerUnit) / kStepsPerUnit;
  return rounded == 0.0 ? 0.0 : rounded;
}

nlohmann::json DumpPoint(const glm::vec3& point) {
  return {DumpRounded(point.x), DumpRounded(point.y), DumpRounded(point.z)};
}

nlohmann::json DumpName(const SceneObject* object) {
  return object ? nlohmann::json(object->PathName()) : nlohmann::json(nullptr);
}

nlohmann::json DumpState(World& world) {
  nlohmann::json state;
  state["time"] = world.timeExact();
  state["frame"] = world.frameCount();
  if (const Input* input = world.GetSystem<Input>()) state["presses"] = input->pressCount();
  nlohmann::json saved = nlohmann::json::object();
  for (const Store::Entry& e : world.GetStore().Entries()) {
    if (e.is_float)
      saved[e.key] = e.float_value;
    else
      saved[e.key] = e.int_value;
  }
  state["saved"] = std::move(saved);
  nlohmann::json objects = nlohmann::json::array();
  for (SceneObject* root : world.roots()) DumpObject(*root, objects);
  state["objects"] = std::move(objects);
  return state;
}

bool WriteStateDump(const nlohmann::json& state, const std::string& path, std::string* error) {
  std::string text = state.dump(2) + "\n";
  if (path == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Closed before the check: a full disk shows only when the last bytes are flushed.
  if (out) out << text;
  if (out) out.close();
  if (!out) {
    *error = "cannot write state dump " + log::Printable(path);
    return false;
  }
  return true;
}

}  // namespace platform
