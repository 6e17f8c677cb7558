#pragma once
// RenderStats: what the renderer did in its last frame.
namespace platform {

struct RenderStats {
  int drawCalls = 0;      // GL draw calls, every pass (shadow, scene, labels, outlines, interface)
  long triangles = 0;     // triangles sent, every pass
  long points = 0;        // point sprites sent (tiny meshes drawn as balls)
  int meshItems = 0;      // mesh renderers drawn (each an instance of a batch)
  int spriteItems = 0;    // sprites and particles drawn
  int labelGlyphs = 0;    // glyph quads of 3-D labels (outlines included)
  int outlineItems = 0;   // mesh renderers drawn with an outline around them
  int uiItems = 0;        // on-screen controls painted
  int meshUploads = 0;    // meshes sent to the GPU this frame (new or changed)
  int picturesRendered = 0;
  int stillShadowCasters = 0;  // casters in the kept shadow map (drawn again only when it changes)
  bool stillShadowsDrawn = false;  // the kept shadow map was drawn again this frame
};

}  // namespace platform
