/*
 * Keeps a renderer's material slots and copies a shared material the first time its own version is
 * asked for. owned_ runs parallel to materials_, so whatever replaces the slots resets the flags
 * too. Enabling and disabling add the renderer to and remove it from the world's RenderParts.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderParts.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

namespace {

constexpr const char* kInstanceSuffix = " (Instance)";  // marks own copies in state dumps

}  // namespace

void Renderer::DumpState(nlohmann::json& out) const {
  out = {{"visible", visible}, {"castShadows", castShadows}};
  nlohmann::json list = nlohmann::json::array();
  for (const MaterialPtr& m : materials_) {
    // An empty slot stays a JSON null, so list positions match slot numbers.
    nlohmann::json one;
    if (m) m->DumpState(one);
    list.push_back(std::move(one));
  }
  out["materials"] = std::move(list);
}

void Renderer::OnEnable() { RenderParts::Of(world()).renderers.Add(this); }

void Renderer::OnDisable() { RenderParts::Of(world()).renderers.Remove(this); }

MaterialPtr Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  // Even a renderer's own copy, set again, counts as shared, so the next material() copies it once
  // more and its name gains a second suffix.
  owned_.front() = false;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void Renderer::Own(size_t slot) {
  if (owned_[slot]) return;
  const MaterialPtr& shared = materials_[slot];
  auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Default");
  copy->name += kInstanceSuffix;
  materials_[slot] = std::move(copy);
  owned_[slot] = true;
}

Material& Renderer::material() {
  // Adds an empty slot, which Own then fills with a default material; materials() adds none.
  if (materials_.empty()) SetMaterial(nullptr);
  Own(0);
  return *materials_.front();
}

const std::vector<MaterialPtr>& Renderer::materials() {
  for (size_t slot = 0; slot < materials_.size(); ++slot) Own(slot);
  return materials_;
}

}  // namespace platform
