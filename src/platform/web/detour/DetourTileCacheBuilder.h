#pragma once
// Detour's tile-cache layers for the browser (see DetourStatus.h). The module packs the
// layers with its own compressor; the one given is not called.
#include "DetourStatus.h"

static const int DT_TILECACHE_MAGIC = 'D' << 24 | 'T' << 16 | 'L' << 8 | 'R';
static const int DT_TILECACHE_VERSION = 1;
static const unsigned char DT_TILECACHE_WALKABLE_AREA = 63;

struct dtTileCacheLayerHeader {
  int magic;
  int version;
  int tx, ty, tlayer;
  float bmin[3], bmax[3];
  unsigned short hmin, hmax;
  unsigned char width, height;
  unsigned char minx, maxx, miny, maxy;
};

struct dtTileCacheCompressor {
  virtual ~dtTileCacheCompressor() = default;
  virtual int maxCompressedSize(int bufferSize) = 0;
  virtual dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                            int maxCompressedSize, int* compressedSize) = 0;
  virtual dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                              int maxBufferSize, int* bufferSize) = 0;
};

// The layer's bytes, in a buffer of this heap that dtFree releases.
dtStatus dtBuildTileCacheLayer(dtTileCacheCompressor* compressor, dtTileCacheLayerHeader* header,
                               const unsigned char* heights, const unsigned char* areas, const unsigned char* cons,
                               unsigned char** outData, int* outDataSize);
