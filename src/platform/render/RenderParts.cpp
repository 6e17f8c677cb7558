/*
 * Hands out the one RenderParts that belongs to a world.
 */
#include "platform/render/RenderParts.h"

#include "platform/scene/World.h"

namespace platform {

RenderParts& RenderParts::Of(World& world) { return world.Static<RenderParts>(); }

}  // namespace platform
