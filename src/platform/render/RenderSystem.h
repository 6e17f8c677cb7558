#pragma once
// RenderSystem: draws a world after each frame's deferred destroys — every
// active mesh, skinned mesh, sprite, particle system and 3-D label seen by the
// active camera, the outlines of highlighted objects, then the on-screen
// interface — with one sun, a soft sky light and soft shadows.
//
// Copies of one mesh with one texture and flags are drawn in one instanced call
// whatever their colours (the colour travels with each instance), so hundreds
// of icing drops cost one draw. Meshes whose revision changes are uploaded
// again; skinned meshes are blended again when their weights change. Shadows
// come from a shadow map of stand-ins (ShadowProxy), of which the still casters'
// part is kept between frames; meshes a few pixels across are drawn as lit
// balls on one point sprite. Mesa's software renderer, which CI and
// the screenshots use, pays for every draw call, triangle and texture lookup,
// so each of those choices keeps a full game's frame within budget there.
//
// The view is left-handed like Camera's (+x on the right of a camera looking
// along +z), so a mesh's outward, counter-clockwise triangles turn clockwise on
// screen: front faces are the clockwise ones.
//
// Needs a current OpenGL ES 3.0 (or desktop 3.3 core) context for every call
// but the getters; GL objects whose context has gone are left to it.
#include "platform/render/DrawQueue.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ImGuiGlBackend.h"
#include "platform/render/LabelBatch.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShadowCamera.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Camera;
class Component;
class Material;
class Outline;
class ParticleSystem;
class Renderer;
class SceneObject;
class SpriteRenderer;
class TextLabel3D;
class UiPainter;

class RenderSystem : public System {
 public:
  static constexpr glm::vec4 kNoCameraColor{0.96f, 0.90f, 0.84f, 1.0f};  // the screen with no camera
  static constexpr float kPictureFieldOfView = 30.0f;  // degrees: a flat, product-shot look
  static constexpr float kPicturePitch = 28.0f;        // degrees the picture camera looks down
  static constexpr float kOutlineReferenceHeight = 960.0f;  // outline widths are pixels at this height
  static constexpr int kSweepFrames = 120;             // frames between drops of unused GPU meshes
  // Meshes smaller than this on screen (pixels from centre to edge) are drawn as a
  // lit ball on one point sprite: a thousand icing drops cost a software renderer far less so.
  static constexpr float kImpostorRadiusPixels = 4.0f;
  // Casters that have cast the same shadow this many frames in a row are drawn into
  // a shadow map that is kept from frame to frame (furniture, seated customers):
  // each frame then copies it and adds only what moves. Any change among them —
  // one moves, comes, goes — or of the sun's view draws the kept map again.
  static constexpr int kStillFrames = 10;

  RenderSystem();
  ~RenderSystem() override;

  // Builds the shaders, the font atlas and the buffers. False with the reason in `error`.
  bool Init(std::string* error);
  // A renderer made on the current context and added to `world`; null with
  // `error` set when the context cannot run it.
  static RenderSystem* Install(World& world, std::string* error);

  Lighting lighting;
  bool enabled = true;  // false: Render draws nothing (a screenshot run draws only its last frame)

  void Render(World& world) override;
  // Draws the template pictures asked for and not yet drawn (Render does this first).
  void RenderPictures(World& world);

  // Draws into a framebuffer of its own of `size` pixels from now on; (0, 0): into
  // the window's again. Keep the world's screen size (ui::SetScreenSize) the same,
  // so the interface is laid out for it. False when the driver refuses it.
  bool SetOffscreenSize(glm::ivec2 size);
  // The last frame's pixels as RGBA8, rows from the top; false without an offscreen target.
  bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2* size) const;

  // Waits until the GPU has finished everything drawn so far (benchmarks: the
  // software renderer rasterises only when its frame is flushed).
  void WaitForGpu() const;

  const RenderStats& stats() const { return stats_; }

  // Whether a texture by that name is on the GPU (a template picture once drawn).
  bool HasTexture(std::string_view name) const { return textures_.Has(name); }

 private:
  struct MeshProgram {
    GlProgram program;
    int viewProj = -1, shadowMatrix = -1, normalOffset = -1, shadowStrength = -1;
    int toLight = -1, lightColor = -1, skyColor = -1, groundColor = -1;
    int cameraRight = -1, cameraUp = -1, cameraForward = -1;
    int pixelsPerUnit = -1, pointUp = -1;  // the point sprites' alone
  };
  struct Programs {
    MeshProgram mesh[2][2];   // [textured][shadowed]
    MeshProgram impostor[2];  // [shadowed]
    GlProgram shadow, outline, sprite;
    int shadowViewProj = -1, outlineViewProj = -1, outlineViewport = -1, outlineGrow = -1, spriteViewProj = -1;
  };
  struct LabelToDraw {
    float depth;
    const TextLabel3D* label;
  };

  bool BuildPrograms(std::string* error);
  bool BuildMeshProgram(MeshProgram& program, const char* vertex, const char* fragment, const std::string& defines,
                        std::string* error);
  // Copies what is switched on out of the world's RenderParts into the lists
  // below (the renderers that are also visible) and picks the camera.
  Camera* Gather(World& world);
  // Adds the gathered drawables seen by `view` (or casting into the shadow map) to the queue.
  void Queue(const CameraView& view, const Frustum* shadowBox);
  void QueueRenderer(Renderer& renderer, const CameraView& view, const Frustum& seen, const Frustum* shadowBox);
  void QueueSprite(const SpriteRenderer& sprite, const CameraView& view, const Frustum& seen);
  void QueueParticles(const ParticleSystem& system, const CameraView& view);
  void QueueOutline(const Outline& outline, const SceneObject& object, const CameraView& view, const Frustum& seen);
  // Whether a caster's shadow can land in the view.
  bool CastsIntoView(const glm::vec3& center, float radius, const Frustum& seen, const Frustum& shadowBox) const;
  // The GPU copy of what `renderer` draws; a changed plain mesh is sent again only
  // when `refresh`, and `behind` says whether its copy is older than the mesh.
  const MeshCache::Entry* MeshOf(Renderer& renderer, bool refresh = true, bool* behind = nullptr);
  const Material& MaterialOf(const Renderer& renderer) const;
  unsigned TextureOf(std::string_view name);

  void UploadInstances();

  // Whether `renderer`, casting from `m` and `entry`, has cast just that for kStillFrames frames.
  static bool KeepsStill(Renderer& renderer, const glm::mat4& m, const MeshCache::Entry& entry);
  // Draws the shadow map (the kept one again only when it no longer holds what the
  // still casters cast); false when there is none to sample.
  bool DrawShadowMap();
  void BeginShadowPass(const RenderTarget& target, bool clear);
  void DrawCasters(std::span<const DrawRun> runs);
  void DrawScene(const CameraView& view, bool shadowed);
  void DrawMeshRuns(std::span<const DrawRun> runs, const CameraView& view, bool shadowed);
  void DrawLabels(const CameraView& view);
  void DrawOutlines(const CameraView& view);
  void DrawInterface(World& world, glm::ivec2 size);
  void DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count);
  // One point sprite per instance, its instance data read as vertex attributes.
  void DrawPoints(uint32_t first, uint32_t count);
  void SetFrontFace(const CameraView& view, bool mirrored);
  void SetMeshUniforms(const MeshProgram& p, const CameraView& view, bool shadowed);

  CameraView ViewOf(const Camera& camera, glm::ivec2 size) const;
  glm::ivec2 TargetSize(World& world) const;
  void BindTarget(glm::ivec2 size);
  SceneObject* PictureStudio(World& world);
  void RenderPicture(World& world, PictureRequest& request);

  bool ready_ = false;

  Programs programs_;
  FontAtlas fonts_;
  std::unique_ptr<UiPainter> painter_;
  ImGuiGlBackend uiBackend_;
  LabelBatch labels_;
  MeshCache meshes_;
  TextureCache textures_;
  TextureLibrary* library_ = nullptr;  // the world being drawn's, during Render
  DrawQueue queue_;
  GpuMesh quad_;   // sprites and particles (and the batch key of the tiny meshes' points)
  GpuMesh prism_;  // every caster's shadow is made of copies of it
  uint32_t quadSerial_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned pointArray_ = 0;  // the instance buffer as one point per instance
  RenderTarget shadowMap_;   // this frame's: the kept map copied, what moves drawn over it
  RenderTarget stillMap_;    // the kept map of the still casters
  std::vector<InstanceData> stillDrawn_;  // what stillMap_ holds: its casters' instances...
  glm::mat4 stillView_{0.0f};             // ...as the sun saw them
  const RenderTarget* sampledMap_ = nullptr;  // the map the scene's pass looks its shadows up in
  ShadowView shadow_;
  RenderTarget offscreen_;
  RenderTarget picture_;
  std::shared_ptr<Material> defaultMaterial_;
  Ref<SceneObject> studio_;
  RenderStats stats_;
  int64_t frames_ = 0;

  // Gathered each frame from the world's RenderParts; memory kept. Copies, so that
  // a part switched on or off while the frame is drawn cannot move what is walked.
  std::vector<Renderer*> renderers_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const TextLabel3D*> labelComponents_;
  std::vector<const ParticleSystem*> particles_;
  std::vector<const Outline*> outlines_;
  std::vector<LabelToDraw> labelsToDraw_;
};

}  // namespace platform
