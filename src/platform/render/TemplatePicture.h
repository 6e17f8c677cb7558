#pragma once
// RenderTemplatePicture: a picture of an object template for the interface (the
// cake kinds in the unlock pop-up, the coin of the coin effect). The template is
// built under a hidden, inactive root — so none of its components wake — framed
// by a small camera of its own from the front and a little above, drawn into a
// texture with a transparent background, and destroyed again.
#include "platform/scene/World.h"

#include <string>

namespace platform {

// The texture name of a `sizePixels` square picture of `source` (1..1024), to be
// put in Image::sprite or SpriteRenderer::sprite. Works without a GL context: the
// picture is drawn before the next frame the renderer draws.
std::string RenderTemplatePicture(World& world, const Template& source, int sizePixels);

}  // namespace platform
