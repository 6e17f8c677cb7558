/*
 * Keeps an outline in its world's RenderParts list while it is enabled, and looks up the renderers
 * below its object on request.
 */
#include "platform/render/Outline.h"

#include "platform/render/RenderParts.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace platform {

void Outline::DumpState(nlohmann::json& out) const {
  // Assignment replaces whatever `out` held before.
  out = {{"enabled", enabled()}, {"color", {color.x, color.y, color.z, color.w}}, {"width", width}};
}

std::vector<Renderer*> Outline::Renderers() const { return gameObject().GetComponentsInChildren<Renderer>(); }

void Outline::OnEnable() { RenderParts::Of(world()).outlines.Add(this); }

void Outline::OnDisable() { RenderParts::Of(world()).outlines.Remove(this); }

}  // namespace platform
