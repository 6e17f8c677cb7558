#pragma once
// NavTileCompressor: stores tile-cache layers as they are. A room holds a few dozen
// small layers, so packing them would save little memory and cost build time.
// Internal to platform/nav: it needs the Detour headers.
#include <DetourTileCacheBuilder.h>

namespace platform {

class NavTileCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                    int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                      int maxBufferSize, int* bufferSize) override;
};

}  // namespace platform
