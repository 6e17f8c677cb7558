#pragma once
// NavTileCompressor: stores tile-cache layers as they are. A room holds a few dozen
// small layers, so packing them would save little memory and cost build time.
// Internal to platform/nav: it needs the Detour headers.
#include <DetourTileCacheBuilder.h>

namespace platform {

class NavTileCompressor : public dtTileCacheCompressor {
 public:
  // The bytes a layer of `bufferSize` bytes may take: the same.
  int maxCompressedSize(int bufferSize) override;
  // Copies the layer; fails when it does not fit.
  dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                    int maxCompressedSize, int* compressedSize) override;
  // Copies the layer back; fails when it does not fit.
  dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                      int maxBufferSize, int* bufferSize) override;
};

}  // namespace platform
