/*
 * Stores tile layers uncompressed: both directions are the same bounded copy, so a layer comes
 * back byte for byte.
 */
#include "platform/nav/NavTileCompressor.h"

#include <cstring>

namespace platform {

namespace {

dtStatus CopyBytes(const unsigned char* from, int size, unsigned char* to, int capacity, int* written) {
  // Checked before copying, so on failure neither the buffer nor `written` is touched.
  if (size > capacity) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(to, from, static_cast<size_t>(size));
  *written = size;
  return DT_SUCCESS;
}

}  // namespace

// A plain copy never grows, so the input size is enough for the output buffer.
int NavTileCompressor::maxCompressedSize(int bufferSize) { return bufferSize; }

dtStatus NavTileCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                     int maxCompressedSize, int* compressedSize) {
  return CopyBytes(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
}

dtStatus NavTileCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                       int maxBufferSize, int* bufferSize) {
  return CopyBytes(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
}

}  // namespace platform
