/*
 * Stores a material's named float parameters and writes its state as JSON; GetFloat gives 0 for an
 * unset name, so HasFloat is what tells unset from 0.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

Material::Material(std::string name, const glm::vec4& color) : name(std::move(name)), color(color) {}

float Material::GetFloat(std::string_view parameter) const {
  auto it = floats_.find(parameter);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view parameter, float value) {
  // The map's transparent comparator looks up a string_view directly; a std::string is made only
  // for a new name.
  auto it = floats_.find(parameter);
  if (it == floats_.end())
    floats_.emplace(std::string(parameter), value);
  else
    it->second = value;
}

bool Material::HasFloat(std::string_view parameter) const { return floats_.find(parameter) != floats_.end(); }

// Replaces whatever `out` held; an empty texture or parameter map leaves its key out.
void Material::DumpState(nlohmann::json& out) const {
  out = {{"name", name}, {"color", {color.x, color.y, color.z, color.w}}};
  if (!texture.empty()) out["texture"] = texture;
  if (!floats_.empty()) out["floats"] = floats_;
}

}  // namespace platform
