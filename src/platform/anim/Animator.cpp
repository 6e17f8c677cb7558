/*
 * Stores named, typed parameters and counts their changes, so that a player can poll the count
 * instead of comparing values. The setters and getters of the three types go through the Set and
 * Get templates, which keep the type rules.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

namespace platform {

template <typename T>
void Animator::Set(std::string_view name, T value) {
  // The map's std::less<> finds a string_view without building a std::string; only a new name
  // needs one.
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    parameters_.emplace(std::string(name), value);
    // A first Set counts even when it stores 0 or false, though Get gave the same before.
    ++changeCount_;
    return;
  }
  T* current = std::get_if<T>(&it->second);
  if (!current || *current == value) return;
  *current = value;
  ++changeCount_;
}

template <typename T>
T Animator::Get(std::string_view name) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : T{};
}

void Animator::SetInteger(std::string_view name, int value) { Set(name, value); }
int Animator::GetInteger(std::string_view name) const { return Get<int>(name); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, value); }
float Animator::GetFloat(std::string_view name) const { return Get<float>(name); }
void Animator::SetBool(std::string_view name, bool value) { Set(name, value); }
bool Animator::GetBool(std::string_view name) const { return Get<bool>(name); }
bool Animator::HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

void Animator::DumpState(nlohmann::json& out) const {
  // Made an object at once, so that an animator without parameters dumps {} and not null.
  nlohmann::json params = nlohmann::json::object();
  // Not a structured binding: clang 14 cannot capture one in a lambda.
  for (const auto& parameter : parameters_)
    std::visit([&](auto v) { params[parameter.first] = v; }, parameter.second);
  out = {{"controller", controller}, {"speed", speed}, {"parameters", std::move(params)}};
}

}  // namespace platform
