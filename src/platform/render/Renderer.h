#pragma once
// Renderer: the base of everything drawn in the world (meshes, skinned meshes,
// sprites). It holds one material per slot, shared with whoever else uses them;
// material() and materials() hand out the renderer's own copies, made on first
// use, so that changing them leaves every other renderer as it was.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class Renderer : public Component {
 public:
  void DumpState(nlohmann::json& out) const override;

  bool visible = true;      // false: not drawn (the object and its other components carry on)
  bool castShadows = true;
  // What a caster's shadow is made of: one prism per connected part of its mesh (a
  // table with its chairs casts a top and four seats), or one prism around the
  // whole mesh, for a shape of many small parts that reads as one under a soft
  // shadow and comes in dozens (a person: one prism instead of six).
  enum class ShadowShape { Parts, Whole };
  ShadowShape shadowShape = ShadowShape::Parts;

  // --- shared materials: no copies --------------------------------------------------
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  // The first slot's material, or null when there is none.
  MaterialPtr sharedMaterial() const;
  // Puts `material` in the first slot (making one if there is none), as it is.
  void SetMaterial(MaterialPtr material);
  // Replaces every slot, as they are.
  void SetMaterials(std::vector<MaterialPtr> materials);
  size_t materialCount() const { return materials_.size(); }

  // --- own copies ------------------------------------------------------------------------
  // The first slot's material as this renderer's own copy (copied on first use;
  // a default material when the renderer had none).
  Material& material();
  // Every slot as this renderer's own copy.
  const std::vector<MaterialPtr>& materials();
  // Whether the slot holds this renderer's own copy.
  bool ownsMaterial(size_t slot) const { return slot < owned_.size() && owned_[slot]; }

 protected:
  // Which drawer a renderer needs, known at construction, so the renderer tells
  // the thousands drawn each frame apart without a cast.
  enum class Kind : uint8_t { Other, Mesh, Skinned };
  Renderer() = default;
  explicit Renderer(Kind kind) : kind_(kind) {}

  // Join and leave the world's drawn renderers (RenderParts): a subclass that
  // overrides them calls them too, or it is never drawn.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // The drawer's note of what this renderer last cast and for how many frames in a
  // row it cast just that: a caster that keeps still is drawn into the kept part of
  // the shadow map once, not every frame.
  struct CastNote {
    glm::mat4 matrix{0.0f};
    const void* mesh = nullptr;  // the GPU copy cast from
    int uploads = -1;            // that copy's uploads then (a changed mesh casts anew)
    ShadowShape shape = ShadowShape::Parts;
    int stillFrames = 0;
  };
  CastNote castNote_;

  void Own(size_t slot);

  Kind kind_ = Kind::Other;

  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // one per slot
};

}  // namespace platform
