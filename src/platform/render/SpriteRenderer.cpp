/*
 * Adds the sprite's own fields to the base renderer's dump, and keeps the sprite in its world's
 * sprite list from OnEnable until OnDisable takes it out.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderParts.h"

#include <nlohmann/json.hpp>

namespace platform {

void SpriteRenderer::DumpState(nlohmann::json& out) const {
  Renderer::DumpState(out);
  out["sprite"] = sprite;
  out["color"] = {color.x, color.y, color.z, color.w};
  out["size"] = {size.x, size.y};
  out["billboard"] = billboard;
}

void SpriteRenderer::OnEnable() { RenderParts::Of(world()).sprites.Add(this); }

void SpriteRenderer::OnDisable() { RenderParts::Of(world()).sprites.Remove(this); }

}  // namespace platform
