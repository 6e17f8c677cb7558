/*
 * Forwards the request to the world's texture library, which queues it and returns the name.
 */
#include "platform/render/TemplatePicture.h"

#include "platform/render/TextureLibrary.h"

namespace platform {

std::string RenderTemplatePicture(World& world, const Template& source, int sizePixels) {
  return TextureLibrary::Of(world).RequestPicture(source, sizePixels);
}

}  // namespace platform
