#pragma once
// RenderParts: one world's parts that the renderer draws, each kind in its own
// list and only while it is switched on (enabled, on an active object). The
// parts join in OnEnable and leave in OnDisable, which the world also calls when
// their object goes inactive or is destroyed, so a frame and a change of the
// scene cost what is switched on, never what merely exists (thousands of pooled
// icing drops wait switched off).
#include "platform/render/PartList.h"

namespace platform {

class Outline;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextLabel3D;
class World;

class RenderParts {
 public:
  // The world's lists, made empty on first use.
  static RenderParts& Of(World& world);

  PartList<Renderer> renderers;  // meshes and skinned meshes: every renderer but sprites
  PartList<SpriteRenderer> sprites;
  PartList<TextLabel3D> labels;
  PartList<ParticleSystem> particles;
  PartList<Outline> outlines;
};

}  // namespace platform
