/*
 * Draws a world's frame with OpenGL from the components that are switched on. Render first makes
 * the requested pictures, then gathers the parts, queues them as instanced runs, uploads the
 * instances into one buffer and draws shadow map, opaque meshes, transparent things, labels,
 * outlines and interface in that order. Pictures and the main view share the gathered lists, the
 * queue and the instance buffer, so one must be finished before the other begins. Init has to
 * succeed, with a context current, before anything is drawn. Passes set the GL state they depend
 * on, because earlier ones leave theirs behind.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderParts.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShadowProxy.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/UiPainter.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEvents.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr float kFullCircle = 360.0f;          // a sprite without "_Angle" shows all of itself
constexpr const char* kAngleParameter = "_Angle";
constexpr float kShadowSlopeBias = 1.5f;       // polygon offset of the shadow pass: factor,
constexpr float kShadowConstantBias = 2.0f;    // and units
constexpr float kNormalOffsetTexels = 1.5f;    // receivers look up their shadow this far out
constexpr float kMinCasterTexels = 2.0f;       // casters smaller than this (radius) cast nothing
constexpr float kShadowReach = 6.0f;           // world units a shadow reaches along the light
constexpr const char* kStudioName = "PictureStudio";
constexpr float kPictureMargin = 1.08f;        // the object fills the picture but for this share

// Pixels a world unit covers at one unit's distance along the view.
float PixelsPerUnitAtOne(const CameraView& v) {
  // A view 1000 pixels high with a field of 90 degrees gives 1000 / (2 * 1) = 500; dividing by the
  // depth gives the value farther out, 50 at depth 10.
  return v.viewport.y / (2.0f * std::tan(glm::radians(v.fieldOfView) * 0.5f));
}

// The longest basis column is the largest of the object's axis scales. Multiplying a radius by it
// keeps a bounding sphere around a mesh that is scaled unevenly.
float MaxAxisScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// A negative determinant means an odd number of axes is flipped, which reverses the winding of the
// triangles and so decides the front face when drawing.
bool Mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

// A unit quad in the x-y plane facing -z, uv (0, 0) at its top left.
Mesh QuadMesh() {
  Mesh q;
  q.name = "SpriteQuad";
  q.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  q.normals.assign(4, glm::vec3(0, 0, -1));
  // Row 0 of a texture is the top of its picture, so v is 1 at the two lower corners and 0 at the
  // upper ones.
  q.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  q.indices = {0, 2, 1, 0, 3, 2};
  return q;
}

// Columns right, up, normal and position of a camera-facing quad.
glm::mat4 FacingMatrix(const CameraView& view, const glm::vec3& position, glm::vec2 size, float turnDegrees) {
  // At 90 degrees `right` becomes the camera's up and `up` its negative right, so a positive angle
  // turns the quad counter-clockwise on the screen.
  const float c = std::cos(glm::radians(turnDegrees)), s = std::sin(glm::radians(turnDegrees));
  const glm::vec3 right = view.right * c + view.up * s;
  const glm::vec3 up = view.up * c - view.right * s;
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(right * size.x, 0);
  m[1] = glm::vec4(up * size.y, 0);
  m[2] = glm::vec4(view.forward, 0);
  m[3] = glm::vec4(position, 1);
  return m;
}

}  // namespace

RenderSystem::RenderSystem() : defaultMaterial_(std::make_shared<Material>("Default")) {}

RenderSystem::~RenderSystem() {
  // GL names can be deleted only while a context is current; if the window has gone first, the
  // calls are skipped.
  if (!GlProgram::HasCurrentContext()) return;
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (pointArray_) glDeleteVertexArrays(1, &pointArray_);
}

RenderSystem* RenderSystem::Install(World& world, std::string* error) {
  auto renderer = std::make_unique<RenderSystem>();
  if (!renderer->Init(error)) return nullptr;
  // Taken before the move empties the unique_ptr. From then on the world owns the system and the
  // caller only borrows it; if Init fails, the system is destroyed here and the world is left as
  // it was.
  RenderSystem* raw = renderer.get();
  world.AddSystem(std::move(renderer));
  return raw;
}

bool RenderSystem::Init(std::string* error) {
  if (!GlProgram::HasCurrentContext()) {
    *error = "no OpenGL context is current";
    return false;
  }
  if (!GlProgram::ContextIsEs() && GlProgram::ContextVersion() < 33) {
    *error = "OpenGL 3.3 or OpenGL ES 3.0 is needed, the driver gives " + std::to_string(GlProgram::ContextVersion());
    return false;
  }
  if (!BuildPrograms(error)) return false;
  if (!fonts_.Build()) {
    *error = "cannot bake the interface fonts";
    return false;
  }
  fonts_.Upload();
  painter_ = std::make_unique<UiPainter>(fonts_);
  if (!uiBackend_.Init(error) || !labels_.Init(error)) return false;
  quad_.Upload(QuadMesh());
  prism_.Upload(ShadowProxy::UnitPrism());
  quadSerial_ = 0;  // sorts apart from every cached mesh (their serials start at 1)
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &pointArray_);
  glBindVertexArray(pointArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Re-specified every frame by UploadInstances: the array keeps the buffer, not its storage.
  for (unsigned a = 0; a < InstanceData::kAttributeCount; ++a) {
    // No divisor is set, so in this array each InstanceData record is one vertex: one point per
    // instance, read from the same buffer that feeds the instanced meshes.
    glEnableVertexAttribArray(InstanceData::kFirstAttribute + a);
    glVertexAttribPointer(InstanceData::kFirstAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
  }
  glBindVertexArray(0);
  // ES sizes points from the vertex shader always; a desktop core context only when asked.
  if (!GlProgram::ContextIsEs()) glEnable(GL_PROGRAM_POINT_SIZE);
  // Raised only after every step has succeeded. Render, RenderPictures and WaitForGpu test it
  // before they touch GL.
  ready_ = true;
  return true;
}

bool RenderSystem::BuildMeshProgram(MeshProgram& p, const char* vertex, const char* fragment,
                                    const std::string& defines, std::string* error) {
  if (!p.program.Build(vertex, fragment, defines, error)) return false;
  const GlProgram& g = p.program;
  p.viewProj = g.Uniform("u_viewProj");
  p.shadowMatrix = g.Uniform("u_shadowMatrix");
  p.normalOffset = g.Uniform("u_normalOffset");
  p.shadowStrength = g.Uniform("u_shadowStrength");
  p.toLight = g.Uniform("u_toLight");
  p.lightColor = g.Uniform("u_lightColor");
  p.skyColor = g.Uniform("u_skyColor");
  p.groundColor = g.Uniform("u_groundColor");
  p.cameraRight = g.Uniform("u_cameraRight");
  p.cameraUp = g.Uniform("u_cameraUp");
  p.cameraForward = g.Uniform("u_cameraForward");
  p.pixelsPerUnit = g.Uniform("u_pixelsPerUnit");
  p.pointUp = g.Uniform("u_pointUp");
  // Sampler units are part of a program's state and need it current to be set. They stay with it,
  // so once is enough: 0 for the picture and 1 for the shadow map, the units DrawMeshRuns binds
  // to.
  g.Use();
  g.SetSampler("u_texture", 0);
  g.SetSampler("u_shadowMap", 1);
  return true;
}

bool RenderSystem::BuildPrograms(std::string* error) {
  // Makes four mesh programs, indexed [textured][shadowed], and two impostor programs, indexed
  // [shadowed]. DrawMeshRuns picks with the same indices, so the order of the defines and of the
  // indices must change together.
  for (int shadowed = 0; shadowed < 2; ++shadowed) {
    const std::string shadows = shadowed ? "#define SHADOWS\n" : "";
    for (int textured = 0; textured < 2; ++textured)
      if (!BuildMeshProgram(programs_.mesh[textured][shadowed], shaders::kMeshVertex, shaders::kMeshFragment,
                            shadows + (textured ? "#define TEXTURED\n" : ""), error))
        return false;
    if (!BuildMeshProgram(programs_.impostor[shadowed], shaders::kImpostorVertex, shaders::kImpostorFragment, shadows,
                          error))
      return false;
  }
  if (!programs_.shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, "", error)) return false;
  programs_.shadowViewProj = programs_.shadow.Uniform("u_viewProj");
  if (!programs_.outline.Build(shaders::kOutlineVertex, shaders::kFlatFragment, "", error)) return false;
  programs_.outlineViewProj = programs_.outline.Uniform("u_viewProj");
  programs_.outlineViewport = programs_.outline.Uniform("u_viewport");
  programs_.outlineGrow = programs_.outline.Uniform("u_grow");
  if (!programs_.sprite.Build(shaders::kSpriteVertex, shaders::kSpriteFragment, "", error)) return false;
  programs_.spriteViewProj = programs_.sprite.Uniform("u_viewProj");
  programs_.sprite.Use();
  programs_.sprite.SetSampler("u_texture", 0);
  return true;
}

// --- targets -------------------------------------------------------------------------------

bool RenderSystem::SetOffscreenSize(glm::ivec2 size) {
  // A size of zero or less on either side drops the offscreen target and sends drawing back to the
  // window, which counts as success.
  if (size.x <= 0 || size.y <= 0) {
    offscreen_.Release();
    return true;
  }
  return offscreen_.Create(size, RenderTarget::Kind::Color);
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2* size) const {
  // Only the offscreen target can be read back; without one `rgba` and `size` are left untouched.
  if (!offscreen_.valid()) return false;
  offscreen_.ReadPixels(rgba);
  if (size) *size = offscreen_.size();
  return true;
}

void RenderSystem::WaitForGpu() const {
  if (ready_) glFinish();
}

glm::ivec2 RenderSystem::TargetSize(World& world) const {
  if (offscreen_.valid()) return offscreen_.size();
  return glm::ivec2(ui::ScreenSize(world));
}

void RenderSystem::BindTarget(glm::ivec2 size) {
  if (offscreen_.valid()) {
    offscreen_.Bind();
  } else {
    RenderTarget::BindDefault();
    glViewport(0, 0, size.x, size.y);
  }
}

CameraView RenderSystem::ViewOf(const Camera& camera, glm::ivec2 size) const {
  const Transform& t = camera.transform();
  CameraView v;
  v.eye = t.position();
  v.right = t.right();
  v.up = t.up();
  v.forward = t.forward();
  v.fieldOfView = camera.fieldOfView;
  // A window can have a height of 0, which would otherwise be divided by.
  v.aspect = static_cast<float>(size.x) / static_cast<float>(std::max(1, size.y));
  v.nearClip = camera.nearClip;
  v.farClip = camera.farClip;
  v.viewport = glm::vec2(size);
  v.viewProj = camera.ProjectionMatrix(v.aspect) * camera.ViewMatrix();
  // Reads the viewport and the field of view, so both must be filled in first.
  v.pixelsPerUnitAtOne = PixelsPerUnitAtOne(v);
  return v;
}

// --- the frame -----------------------------------------------------------------------------

void RenderSystem::Render(World& world) {
  if (!enabled || !ready_) return;
  stats_ = RenderStats{};
  meshes_.ResetCounters();
  // Borrowed for the length of this call: TextureOf and DrawInterface read it while drawing, and
  // it goes back to null at the end.
  library_ = &TextureLibrary::Of(world);
  // Has to come before Gather, since each picture overwrites renderers_, the queue and the
  // instance buffer with its own contents.
  RenderPictures(world);

  const glm::ivec2 size = TargetSize(world);
  Camera* camera = Gather(world);
  // The shadow map is drawn before the picture is even cleared: the software
  // renderer hands each target's work to its threads when the target changes, so
  // a clear made first would be a batch of its own, with its own wake-up and wait.
  bool shadowed = false;
  CameraView view;
  if (camera) {
    view = ViewOf(*camera, size);
    const bool shadows = lighting.shadows;
    Frustum shadowBox{};
    if (shadows) {
      // Fitted before anything is queued, because CastsIntoView needs both the box and
      // shadow_.texelSize to choose the casters.
      shadow_ = ShadowCamera::Fit(view, lighting);
      shadowBox = Frustum::FromMatrix(shadow_.viewProj);
    }
    Queue(view, shadows ? &shadowBox : nullptr);
    // One upload serves the shadow pass and every scene pass; the runs only point into it.
    UploadInstances();
    // False also when the shadow target cannot be made. The scene is then drawn with the programs
    // built without shadows instead of sampling a map that was never filled.
    shadowed = shadows && !(queue_.casterRuns().empty() && queue_.stillCasterRuns().empty()) && DrawShadowMap();
  }
  BindTarget(size);
  const glm::vec4 clear = camera ? camera->clearColor : kNoCameraColor;
  // glClear obeys the write masks and the scissor, and earlier passes may have left these
  // narrowed, so all of them are opened before the clear.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (camera) DrawScene(view, shadowed);
  // Drawn without a camera too, over the plain clear colour, so menus work in a world that has no
  // view.
  DrawInterface(world, size);
  stats_.meshUploads = meshes_.uploads();
  // Counts drawn frames only: calls that return at the top do not bring the next sweep nearer.
  if (++frames_ % kSweepFrames == 0) meshes_.Sweep();
  library_ = nullptr;
}

Camera* RenderSystem::Gather(World& world) {
  const RenderParts& parts = RenderParts::Of(world);
  // The lists hold what is enabled, while `visible` is a separate switch that can change without
  // leaving a list, so it is tested each frame. Clearing keeps the vectors' memory for the next
  // frame.
  auto shown = [](const auto& from, auto& to) {
    to.clear();
    for (auto* r : from)
      if (r->visible) to.push_back(r);
  };
  shown(parts.renderers.parts(), renderers_);
  shown(parts.sprites.parts(), sprites_);
  labelComponents_.assign(parts.labels.parts().begin(), parts.labels.parts().end());
  particles_.assign(parts.particles.parts().begin(), parts.particles.parts().end());
  outlines_.assign(parts.outlines.parts().begin(), parts.outlines.parts().end());
  return Camera::Active(world);
}

// --- queueing ------------------------------------------------------------------------------

const Material& RenderSystem::MaterialOf(const Renderer& renderer) const {
  const auto& materials = renderer.sharedMaterials();
  // An empty list and a null first entry both fall back to the default, so callers always have a
  // material to read.
  return !materials.empty() && materials.front() ? *materials.front() : *defaultMaterial_;
}

unsigned RenderSystem::TextureOf(std::string_view name) { return textures_.Get(*library_, name); }

// Finds the GPU copy by the renderer's kind, and gives null when there is no filter, no cached
// mesh or a kind that has none, such as a sprite. `behind` is written only on the path for mesh
// renderers with a filter, so a caller must set it beforehand.
const MeshCache::Entry* RenderSystem::MeshOf(Renderer& renderer, bool refresh, bool* behind) {
  if (renderer.kind_ == Renderer::Kind::Mesh) {
    const MeshFilter* filter = static_cast<MeshRenderer&>(renderer).meshFilter();
    if (!filter) return nullptr;
    const MeshCache::Entry* entry = meshes_.ForMesh(filter->sharedMesh, refresh);
    // Different revisions mean the mesh has changed since its upload. `entry` is tested first, so
    // nothing is read through it or the mesh when the cache found none.
    if (behind) *behind = entry && entry->gpu.revision() != filter->sharedMesh->revision;
    return entry;
  }
  if (renderer.kind_ == Renderer::Kind::Skinned) return meshes_.ForSkinned(static_cast<SkinnedMeshRenderer&>(renderer));
  return nullptr;
}

void RenderSystem::Queue(const CameraView& view, const Frustum* shadowBox) {
  queue_.Clear();
  const Frustum seen = Frustum::FromMatrix(view.viewProj);
  for (Renderer* r : renderers_) QueueRenderer(*r, view, seen, shadowBox);
  for (const SpriteRenderer* s : sprites_) QueueSprite(*s, view, seen);
  for (const ParticleSystem* p : particles_) QueueParticles(*p, view);
  for (const Outline* o : outlines_) QueueOutline(*o, o->gameObject(), view, seen);
  // Closes the queue once everything is in it; the runs and instances are read only after this.
  queue_.Finish();

  labelsToDraw_.clear();
  for (const TextLabel3D* label : labelComponents_) {
    const float depth = glm::dot(label->transform().position() - view.eye, view.forward);
    // Labels at or before the near plane are dropped. With a nearClip of zero or more this also
    // keeps the division by depth in DrawLabels away from zero.
    if (depth > view.nearClip) labelsToDraw_.push_back({depth, label});
  }
  // Farthest first, so that nearer labels blend over those behind. Equal depths are settled by
  // address, which gives the same order in each frame while the labels live and so avoids flicker.
  std::sort(labelsToDraw_.begin(), labelsToDraw_.end(), [](const LabelToDraw& a, const LabelToDraw& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.label < b.label;
  });
}

void RenderSystem::QueueRenderer(Renderer& renderer, const CameraView& view, const Frustum& seen,
                                 const Frustum* shadowBox) {
  // A changed mesh out of sight keeps its old copy (and bounds to cull by) until it is seen.
  bool behind = false;
  const MeshCache::Entry* entry = MeshOf(renderer, false, &behind);
  if (!entry) return;
  const glm::mat4& m = renderer.transform().localToWorldMatrix();
  const Bounds& b = entry->gpu.bounds();
  const glm::vec3 center = glm::vec3(m * glm::vec4(b.Center(), 1.0f));
  // Half the box's diagonal, grown by the largest scale: a 2 × 2 × 2 box has about 1.73, and
  // scaled by 3 about 5.2.
  const float radius = glm::length(b.Size()) * 0.5f * MaxAxisScale(m);
  const Material& material = MaterialOf(renderer);
  // An alpha below 1 is enough to count as transparent, even if the material is not marked so.
  // Such a renderer is drawn in the blended pass and casts no shadow.
  const bool transparent = material.transparent || material.color.w < 1.0f;
  const bool visible = seen.Touches(center, radius);
  const bool casts = shadowBox && renderer.castShadows && !transparent && CastsIntoView(center, radius, seen, *shadowBox);
  // Something out of sight is still queued when its shadow may fall into view.
  if (!visible && !casts) return;
  // Now that the mesh is known to be needed, it is asked for once more, this time allowing a
  // changed one to be uploaded. The answer may be null.
  if (behind && !(entry = MeshOf(renderer))) return;

  QueuedDraw d;
  d.mesh = &entry->gpu;
  d.meshSerial = entry->serial;
  // 0 stands for no picture and makes DrawMeshRuns choose the untextured program.
  d.texture = material.texture.empty() ? 0 : TextureOf(material.texture);
  d.flags = Mirrors(m) ? QueuedDraw::kMirrored : 0;
  d.depth = glm::dot(center - view.eye, view.forward);
  d.radius = radius;
  d.instance.SetMatrix(m);
  d.instance.color = material.color;
  // z: how much of the mesh's own colours shows (the material's vertexColors).
  d.instance.params = glm::vec4(kFullCircle, 0, material.vertexColors ? 1.0f : 0.0f, 0);
  if (visible) {
    // Half the largest side of its box: the radius of the ball that stands in for it.
    const glm::vec3 half = b.Size() * 0.5f;
    const float extent = std::max({half.x, half.y, half.z}) * MaxAxisScale(m);
    // Compares the radius on screen: an extent of 0.01 at 500 pixels per unit and depth 5 covers 1
    // pixel. The depth is tested first, so nothing level with or behind the eye is divided by it.
    if (d.depth > 0.0f && extent * view.pixelsPerUnitAtOne / d.depth < kImpostorRadiusPixels) {
      QueuedDraw ball = d;
      ball.mesh = &quad_;
      ball.meshSerial = quadSerial_;
      ball.texture = 0;
      ball.flags = QueuedDraw::kImpostor;
      // Its centre and, as the first row's length, its diameter: all the point sprite needs.
      ball.instance.SetMatrix(glm::scale(glm::translate(glm::mat4(1.0f), center), glm::vec3(2.0f * extent)));
      // A ball has no vertex colours, so the mesh's average colour stands in for them when the
      // material shows them; clearing params.z goes with that.
      ball.instance.color = material.color * (material.vertexColors ? entry->gpu.averageColor() : glm::vec4(1.0f));
      ball.instance.params.z = 0.0f;
      if (transparent)
        queue_.AddTransparent(ball);
      else
        queue_.AddOpaque(ball);
    } else if (transparent) {
      queue_.AddTransparent(d);
    } else {
      queue_.AddOpaque(d);
    }
    ++stats_.meshItems;
  }
  if (casts) {
    // Casters cast as their prisms: soft shadows hide the difference, and every
    // caster's prisms go out in one instanced draw.
    d.mesh = &prism_;
    d.meshSerial = 0;
    d.texture = 0;
    // Sprite and impostor flags mean nothing in the depth pass, but a mirrored caster still needs
    // its winding turned.
    d.flags &= QueuedDraw::kMirrored;
    // Depth alone: nothing but the matrix tells one caster's instance from another's.
    d.instance.color = glm::vec4(0.0f);
    // DrawShadowMap compares the kept casters byte by byte, so a tint left in the instance would
    // have the kept map drawn again for a mere change of colour.
    d.instance.params = glm::vec4(0.0f);
    const bool still = KeepsStill(renderer, m, *entry);
    auto add = [&] { still ? queue_.AddStillCaster(d) : queue_.AddCaster(d); };
    if (renderer.shadowShape == Renderer::ShadowShape::Whole) {
      // One prism round the whole box replaces the separate prisms of the mesh's parts.
      d.instance.SetMatrix(m * ShadowProxy::Around(b));
      add();
      return;
    }
    for (const glm::mat4& part : entry->shadowParts) {
      d.instance.SetMatrix(m * part);
      add();
    }
  }
}

// Counts the frames in a row for which matrix, mesh entry, upload count and shadow shape have
// stayed the same; a difference in one of them starts again at 0. The call advances the note kept
// on the renderer, so it must be made at most once per renderer and frame. A new caster counts as
// moving until it has waited kStillFrames.
bool RenderSystem::KeepsStill(Renderer& renderer, const glm::mat4& m, const MeshCache::Entry& entry) {
  Renderer::CastNote& note = renderer.castNote_;
  // The entry can stay the same while its contents are replaced; the upload count tells the two
  // cases apart.
  const int uploads = entry.gpu.uploads();
  if (note.matrix == m && note.mesh == &entry && note.uploads == uploads && note.shape == renderer.shadowShape) {
    // Capped at the threshold, so the count cannot overflow however long an object stands still.
    note.stillFrames = std::min(note.stillFrames + 1, kStillFrames);
  } else {
    note.matrix = m;
    note.mesh = &entry;
    note.uploads = uploads;
    note.shape = renderer.shadowShape;
    note.stillFrames = 0;
  }
  return note.stillFrames >= kStillFrames;
}

bool RenderSystem::CastsIntoView(const glm::vec3& center, float radius, const Frustum& seen,
                                 const Frustum& shadowBox) const {
  // Smaller than a couple of shadow texels: its shadow would be a speck (icing drops).
  if (radius < shadow_.texelSize * kMinCasterTexels) return false;
  if (!shadowBox.Touches(center, radius)) return false;
  // Its shadow falls along the light: the sphere swept that way must reach the view.
  const glm::vec3 along = glm::normalize(lighting.sunDirection) * (kShadowReach * 0.5f);
  // With a reach of 6 the sphere moves 3 units along the light and grows by 3, so it encloses the
  // caster, the far end of its shadow and all that lies between. It may let in a caster whose
  // shadow just misses the view, which costs a draw but loses no shadow.
  return seen.Touches(center + along, radius + kShadowReach * 0.5f);
}

void RenderSystem::QueueSprite(const SpriteRenderer& sprite, const CameraView& view, const Frustum& seen) {
  const Transform& t = sprite.transform();
  const Material& material = MaterialOf(sprite);
  glm::mat4 m;
  if (sprite.billboard) {
    // Without the absolute value a mirrored parent would turn the billboard's picture round.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    m = FacingMatrix(view, t.position(), sprite.size * glm::vec2(scale.x, scale.y), 0.0f);
  } else {
    m = t.localToWorldMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(sprite.size, 1.0f));
  }
  const glm::vec3 center(m[3]);
  // Half the quad's diagonal, from the lengths of its two sides: sides of 3 and 4 give 0.5 * 5 =
  // 2.5.
  const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) + glm::dot(glm::vec3(m[1]), glm::vec3(m[1])));
  if (!seen.Touches(center, radius)) return;
  QueuedDraw d;
  d.mesh = &quad_;
  d.meshSerial = quadSerial_;
  // The sprite's own picture name wins; the material's texture is used only when that name is
  // empty.
  d.texture = TextureOf(!sprite.sprite.empty() ? std::string_view(sprite.sprite) : std::string_view(material.texture));
  d.flags = QueuedDraw::kSprite;
  d.depth = glm::dot(center - view.eye, view.forward);
  d.radius = radius;
  d.instance.SetMatrix(m);
  d.instance.color = sprite.color * material.color;
  d.instance.params = glm::vec4(material.HasFloat(kAngleParameter) ? material.GetFloat(kAngleParameter) : kFullCircle,
                                0, 0, 0);
  // Blended even at full alpha, because the pictures themselves may have soft edges.
  queue_.AddTransparent(d);
  ++stats_.spriteItems;
}

void RenderSystem::QueueParticles(const ParticleSystem& system, const CameraView& view) {
  if (system.particles().empty()) return;
  // Filled once with what all particles of the system share; the loop changes only depth, matrix
  // and colour.
  QueuedDraw d;
  d.mesh = &quad_;
  d.meshSerial = quadSerial_;
  d.texture = TextureOf(system.settings.texture);
  d.flags = QueuedDraw::kSprite;
  d.instance.params = glm::vec4(kFullCircle, 0, 0, 0);
  for (const ParticleSystem::Particle& p : system.particles()) {
    const glm::vec3 at = system.WorldPositionOf(p);
    const float size = system.SizeOf(p);
    d.depth = glm::dot(at - view.eye, view.forward);
    // Particles are not tested against the frustum; they are dropped only at or behind the near
    // plane or once shrunk to nothing. The rest is left to clipping.
    if (d.depth <= view.nearClip || size <= 0.0f) continue;
    d.instance.SetMatrix(FacingMatrix(view, at, glm::vec2(size), p.rotation));
    d.instance.color = system.ColorOf(p);
    queue_.AddTransparent(d);
    ++stats_.spriteItems;
  }
}

// Walks the object and its children, stopping at an inactive one with everything below it. A
// renderer that lies under two outlines is queued once for each.
void RenderSystem::QueueOutline(const Outline& outline, const SceneObject& object, const CameraView& view,
                                const Frustum& seen) {
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    auto* r = dynamic_cast<Renderer*>(c.get());
    // The walk meets components directly and not through the RenderParts lists, so enabled and
    // visible have to be tested again here. Sprites are renderers too and are left out.
    if (!r || !r->isActiveAndEnabled() || !r->visible || dynamic_cast<SpriteRenderer*>(r)) continue;
    const MeshCache::Entry* entry = MeshOf(*r);
    if (!entry) continue;
    const glm::mat4& m = r->transform().localToWorldMatrix();
    const Bounds& b = entry->gpu.bounds();
    if (!seen.Touches(glm::vec3(m * glm::vec4(b.Center(), 1.0f)), glm::length(b.Size()) * 0.5f * MaxAxisScale(m)))
      continue;
    QueuedDraw d;
    d.mesh = &entry->gpu;
    d.meshSerial = entry->serial;
    d.instance.SetMatrix(m);
    d.instance.color = outline.color;
    // Pixels at the reference height, so the ring keeps its weight on any screen.
    d.instance.params = glm::vec4(0, outline.width * view.viewport.y / kOutlineReferenceHeight, 0, 0);
    queue_.AddOutline(d);
    ++stats_.outlineItems;
  }
  for (size_t i = 0; i < object.childCount(); ++i) QueueOutline(outline, *object.GetChild(i), view, seen);
}

// --- drawing -------------------------------------------------------------------------------

void RenderSystem::UploadInstances() {
  // Covers all runs of the queue, casters included. A run's `first` counts records from the start
  // of this buffer, so the upload has to come after Finish and before the first pass that draws.
  const std::span<const InstanceData> data = queue_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Fresh storage every frame, so the driver never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

void RenderSystem::DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count) {
  glBindVertexArray(mesh.vertexArray());
  // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
  // loop.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // OpenGL 3.3 and ES 3.0 have no draw call that takes a first instance. The attribute pointers
  // are moved instead: a run that starts at record 10 reads from byte 10 * sizeof(InstanceData).
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  for (unsigned a = 0; a < InstanceData::kAttributeCount; ++a)
    glVertexAttribPointer(InstanceData::kFirstAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + a * sizeof(glm::vec4)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<long>(mesh.indexCount() / 3) * count;
}

void RenderSystem::DrawPoints(uint32_t first, uint32_t count) {
  glBindVertexArray(pointArray_);
  // Points take one record per vertex, so `first` can go straight into the call and the attribute
  // pointers stay as Init set them.
  glDrawArrays(GL_POINTS, static_cast<GLint>(first), static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.points += count;
}

// Two mirrors cancel out: a mirrored object in a picture drawn upside down is clockwise again,
// like a plain object in the normal view.
void RenderSystem::SetFrontFace(const CameraView& view, bool mirrored) {
  // Clockwise by the left-handed view; each mirror (the object's, the picture's) turns it.
  glFrontFace(mirrored != view.flipsY ? GL_CCW : GL_CW);
}

void RenderSystem::BeginShadowPass(const RenderTarget& target, bool clear) {
  target.Bind();
  glDepthMask(GL_TRUE);
  // Comes before the scissor is switched on below, so the outer ring of texels is cleared as well.
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Only the faces turned to the light: they are the ones that win the depth test
  // anyway, and a closed prism's other half costs the rasteriser for nothing. The
  // light's view is right-handed, a mirror of the scene's cameras, so outward
  // faces turn counter-clockwise in it.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  programs_.shadow.Use();
  glUniformMatrix4fv(programs_.shadowViewProj, 1, GL_FALSE, &shadow_.viewProj[0][0]);
  // The ring of texels round the map stays clear: lookups beside the map clamp to it.
  const glm::ivec2 size = target.size();
  glEnable(GL_SCISSOR_TEST);
  // In a map 1024 texels wide this leaves 1 to 1022 open to drawing; the max covers maps too small
  // to have an inside.
  glScissor(1, 1, std::max(0, size.x - 2), std::max(0, size.y - 2));
}

void RenderSystem::DrawCasters(std::span<const DrawRun> runs) {
  for (const DrawRun& run : runs) {
    glFrontFace((run.draw->flags & QueuedDraw::kMirrored) ? GL_CW : GL_CCW);
    DrawInstanced(*run.draw->mesh, run.first, run.count);
  }
  // Undoes what BeginShadowPass switched on, so the two must be called as a pair. A scissor left
  // on would cut off later passes, and the offset would shift their depths.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Keeps the casters at rest in stillMap_ and draws it again only when its contents would differ;
// moving casters go into shadowMap_. On success sampledMap_ points to the map the scene has to
// read. False means a target could not be made, and Render then draws without shadows.
bool RenderSystem::DrawShadowMap() {
  sampledMap_ = nullptr;
  const std::span<const DrawRun> still = queue_.stillCasterRuns(), moving = queue_.casterRuns();
  stats_.stillShadowCasters = static_cast<int>(queue_.stillCasterInstances().size());
  if (!still.empty()) {
    const std::span<const InstanceData> now = queue_.stillCasterInstances();
    // The kept map holds only for the same size, the same light view and the same instance bytes
    // in the same order. The counts are compared before memcmp, so it cannot read past the shorter
    // array. Because the light view is part of the test, a camera move that shifts the fitted view
    // also draws the map again.
    const bool holds = stillMap_.valid() && stillMap_.size() == shadow_.mapSize &&
                       stillView_ == shadow_.viewProj && now.size() == stillDrawn_.size() &&
                       std::memcmp(now.data(), stillDrawn_.data(), now.size_bytes()) == 0;
    if (!holds) {
      if (!stillMap_.Create(shadow_.mapSize, RenderTarget::Kind::Depth)) return false;
      BeginShadowPass(stillMap_, true);
      DrawCasters(still);
      // The instances live in a queue that is cleared for the next view, so a copy is kept to
      // compare against.
      stillDrawn_.assign(now.begin(), now.end());
      stillView_ = shadow_.viewProj;
      stats_.stillShadowsDrawn = true;
    }
    // With nothing moving the kept map is sampled directly, and neither a copy nor a caster is
    // drawn.
    if (moving.empty()) {
      sampledMap_ = &stillMap_;
      return true;
    }
  }
  if (!shadowMap_.Create(shadow_.mapSize, RenderTarget::Kind::Depth)) return false;
  // What moves goes over a copy of the kept map: a copy costs far less than its casters.
  const bool copied = !still.empty() && shadowMap_.CopyDepthFrom(stillMap_);
  // A clear would wipe out the depths just copied, so it is made only when there was no copy.
  BeginShadowPass(shadowMap_, !copied);
  DrawCasters(moving);
  sampledMap_ = &shadowMap_;
  return true;
}

void RenderSystem::SetMeshUniforms(const MeshProgram& p, const CameraView& view, bool shadowed) {
  p.program.Use();
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  // A direction of zero length cannot be normalised; the light then comes from straight above.
  const glm::vec3 toLight = glm::length(lighting.sunDirection) > 0.0f ? -glm::normalize(lighting.sunDirection)
                                                                      : glm::vec3(0, 1, 0);
  glUniform3fv(p.toLight, 1, &toLight[0]);
  glUniform3fv(p.lightColor, 1, &lighting.sunColor[0]);
  glUniform3fv(p.skyColor, 1, &lighting.skyColor[0]);
  glUniform3fv(p.groundColor, 1, &lighting.groundColor[0]);
  glUniform3fv(p.cameraRight, 1, &view.right[0]);
  glUniform3fv(p.cameraUp, 1, &view.up[0]);
  glUniform3fv(p.cameraForward, 1, &view.forward[0]);
  // A negative location means that this program has no such uniform.
  if (p.pixelsPerUnit >= 0) glUniform1f(p.pixelsPerUnit, view.pixelsPerUnitAtOne);
  // The sprite's rows run down the screen; a picture drawn upside down turns them.
  if (p.pointUp >= 0) glUniform1f(p.pointUp, view.flipsY ? -1.0f : 1.0f);
  // What follows is read only by the programs built with SHADOWS.
  if (!shadowed) return;
  glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &shadow_.textureMatrix[0][0]);
  glUniform1f(p.normalOffset, shadow_.texelSize * kNormalOffsetTexels);
  glUniform1f(p.shadowStrength, std::clamp(lighting.shadowStrength, 0.0f, 1.0f));
}

void RenderSystem::DrawMeshRuns(std::span<const DrawRun> runs, const CameraView& view, bool shadowed) {
  // Uniforms go to every program once per pass; after that a run only switches program.
  for (int textured = 0; textured < 2; ++textured) SetMeshUniforms(programs_.mesh[textured][shadowed], view, shadowed);
  SetMeshUniforms(programs_.impostor[shadowed], view, shadowed);
  programs_.sprite.Use();
  glUniformMatrix4fv(programs_.spriteViewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  if (shadowed) {
    glActiveTexture(GL_TEXTURE1);
    // Either the kept map or the combined one, whichever DrawShadowMap chose for this frame.
    glBindTexture(GL_TEXTURE_2D, sampledMap_ ? sampledMap_->texture() : 0);
  }
  // The loop binds pictures to whichever unit is active, so unit 0 must be selected again after
  // the shadow map went to unit 1.
  glActiveTexture(GL_TEXTURE0);
  // Null makes the first run select its program, whichever one the uniform setup above left
  // current.
  const GlProgram* current = nullptr;
  for (const DrawRun& run : runs) {
    const QueuedDraw& d = *run.draw;
    const bool sprite = d.flags & QueuedDraw::kSprite;
    const bool impostor = d.flags & QueuedDraw::kImpostor;
    const GlProgram* program = sprite     ? &programs_.sprite
                               : impostor ? &programs_.impostor[shadowed].program
                                          : &programs_.mesh[d.texture != 0][shadowed].program;
    if (program != current) {
      program->Use();
      current = program;
    }
    // Sprites bind even a texture of 0; otherwise a sprite without a picture would show the one
    // left by an earlier run. Untextured meshes use a program without a picture and can skip the
    // bind.
    if (sprite || d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
    if (sprite || impostor) {
      // Sprites are meant to show from both sides, and points have no facing.
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      SetFrontFace(view, d.flags & QueuedDraw::kMirrored);
    }
    if (impostor)
      DrawPoints(run.first, run.count);
    else
      DrawInstanced(*d.mesh, run.first, run.count);
  }
}

void RenderSystem::DrawScene(const CameraView& view, bool shadowed) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glCullFace(GL_BACK);
  // Opaque meshes go first and write depth, so the blended things that follow are hidden wherever
  // a mesh stands before them.
  DrawMeshRuns(queue_.opaqueRuns(), view, shadowed);

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has factors of its own. Half-transparent glass over an empty picture must give an alpha
  // of 0.5; with GL_SRC_ALPHA for both it would be 0.5 * 0.5 = 0.25, and pictures with a clear
  // background would come out too thin.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things still test depth but do not write it, or the clear corners of one sprite would
  // cut holes into those drawn after it.
  glDepthMask(GL_FALSE);
  DrawMeshRuns(queue_.transparentRuns(), view, shadowed);
  DrawLabels(view);
  DrawOutlines(view);
  // Depth writes are opened again because a later clear of the depth buffer would otherwise do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void RenderSystem::DrawLabels(const CameraView& view) {
  labels_.Clear();
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  for (const LabelToDraw& l : labelsToDraw_) {
    const Transform& t = l.label->transform();
    // The same measure as pixelsPerUnitAtOne, taken at the label's own depth.
    const float pixelsPerUnit = view.viewport.y / (2.0f * l.depth * tanHalf);
    if (l.label->faceCamera) {
      // The vertical scale serves both axes, so an object stretched sideways does not distort a
      // label that faces the camera.
      const float scale = std::fabs(t.lossyScale().y);
      labels_.Add(*l.label, fonts_, t.position(), view.right * scale, view.up * scale, pixelsPerUnit);
    } else {
      const glm::mat4& m = t.localToWorldMatrix();
      labels_.Add(*l.label, fonts_, t.position(), glm::vec3(m[0]), glm::vec3(m[1]), pixelsPerUnit);
    }
  }
  stats_.labelGlyphs = labels_.glyphCount();
  glDisable(GL_CULL_FACE);
  stats_.drawCalls += labels_.Draw(view.viewProj, fonts_.texture());
}

void RenderSystem::DrawOutlines(const CameraView& view) {
  const std::span<const DrawRun> runs = queue_.outlineRuns();
  if (runs.empty()) return;
  programs_.outline.Use();
  glUniformMatrix4fv(programs_.outlineViewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  glUniform2f(programs_.outlineViewport, view.viewport.x, view.viewport.y);
  // Seen through whatever stands in front, like a selection should be: no depth test.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Relies on the stencil having been cleared to 0 with the rest of the target; nothing clears it
  // here.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  // First the objects themselves mark the stencil, drawing nothing...
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glUniform1f(programs_.outlineGrow, 0.0f);
  // All runs mark the stencil before the first shell is drawn, so outlined objects that overlap on
  // screen share one ring with no line between them.
  for (const DrawRun& run : runs) DrawInstanced(*run.draw->mesh, run.first, run.count);
  // ...then the grown shells colour only what lies outside them: a ring.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glUniform1f(programs_.outlineGrow, 1.0f);
  for (const DrawRun& run : runs) DrawInstanced(*run.draw->mesh, run.first, run.count);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
}

void RenderSystem::DrawInterface(World& world, glm::ivec2 size) {
  // Fills the draw list and the item count that the next two lines read, so it has to come first.
  painter_->Paint(world, glm::vec2(size), *library_, textures_);
  stats_.uiItems = static_cast<int>(painter_->itemCount());
  stats_.drawCalls += uiBackend_.Draw(painter_->drawList(), size);
}

// --- pictures of templates -----------------------------------------------------------------

SceneObject* RenderSystem::PictureStudio(World& world) {
  // Made when the first picture needs it and then reused as the parent of each later copy.
  if (!studio_) {
    SceneObject* studio = world.CreateObject(kStudioName);
    // Inactive: nothing built under it wakes, updates or takes taps.
    studio->SetActive(false);
    studio_ = studio;
  }
  return studio_.get();
}

void RenderSystem::RenderPictures(World& world) {
  if (!ready_) return;
  // Render has already set library_ when it calls this, while a call from outside a frame finds it
  // null. Putting back the previous value suits both.
  TextureLibrary* previous = library_;
  library_ = &TextureLibrary::Of(world);
  for (PictureRequest& request : library_->pictures())
    if (!request.rendered) RenderPicture(world, request);
  library_ = previous;
}

void RenderSystem::RenderPicture(World& world, PictureRequest& request) {
  // Marked before the work starts, so a request whose copy or target cannot be made is not tried
  // again in every frame.
  request.rendered = true;
  SceneObject* copy = world.Instantiate(request.source, PictureStudio(world));
  if (!copy) return;

  // Everything in the copy that is switched on, as if the copy itself were active.
  renderers_.clear();
  labelComponents_.clear();
  particles_.clear();
  outlines_.clear();
  // Starts inside out, so the first corner met sets both ends.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse into the
  // children.
  auto visit = [&](auto&& self, const SceneObject& o) -> void {
    // The copy itself counts as switched on (pooled templates are built inactive).
    if (&o != copy && !o.activeSelf()) return;
    for (const auto& c : o.components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      // Everything under the studio is inactive in the hierarchy, so isActiveAndEnabled would
      // refuse it all; enabled() and the activeSelf test above look at the copy's own switches
      // instead.
      if (!r || !r->enabled() || !r->visible || dynamic_cast<SpriteRenderer*>(r)) continue;
      const MeshCache::Entry* entry = MeshOf(*r);
      if (!entry) continue;
      renderers_.push_back(r);
      const glm::mat4& m = r->transform().localToWorldMatrix();
      const Bounds& b = entry->gpu.bounds();
      // The bits of k choose the ends: k = 5 is max x, min y, max z. All eight corners are needed,
      // since after a rotation any of them can be the outermost.
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z);
        const glm::vec3 w(m * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i));
  };
  visit(visit, *copy);
  // renderers_ points into the copy and is read again when queueing below, so this relies on
  // Destroy not freeing the objects at once.
  world.Destroy(copy);
  if (renderers_.empty()) return;

  // A small camera of its own, a little above the front, framing the whole copy.
  const glm::vec3 center = (lo + hi) * 0.5f;
  // The floor keeps the distance and the clip range above zero for a copy without any extent.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
  const float pitch = glm::radians(kPicturePitch);
  const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
  // A sphere fits a cone of view at radius / sin(half the angle): with a half angle of 30 degrees,
  // radius 1 needs 2, and 2.16 with the margin.
  const float distance = radius * kPictureMargin / std::sin(glm::radians(kPictureFieldOfView) * 0.5f);
  CameraView view;
  view.forward = forward;
  view.right = glm::vec3(1, 0, 0);
  // Both vectors are unit length and at right angles, so the result is (0, cos pitch, sin pitch)
  // and needs no normalising.
  view.up = glm::cross(forward, view.right);
  view.eye = center - forward * distance;
  view.fieldOfView = kPictureFieldOfView;
  view.aspect = 1.0f;
  // The distance can be less than twice the radius, which would put the plane behind the eye; 5
  // percent of the distance is the least it may be.
  view.nearClip = std::max(distance - radius * 2.0f, distance * 0.05f);
  view.farClip = distance + radius * 2.0f;
  view.viewport = glm::vec2(static_cast<float>(request.size));
  view.pixelsPerUnitAtOne = PixelsPerUnitAtOne(view);
  // Drawn upside down, so that the texture's first row is the picture's top like every other picture's.
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1));
  view.viewProj = flip * glm::perspectiveLH_NO(glm::radians(view.fieldOfView), 1.0f, view.nearClip, view.farClip) *
                  glm::lookAtLH(view.eye, center, view.up);
  // Lets SetFrontFace and the point sprites allow for the flip, which reverses the winding of
  // every triangle. Without it the culling would remove the wrong sides.
  view.flipsY = true;

  const Frustum seen = Frustum::FromMatrix(view.viewProj);
  queue_.Clear();
  // Queued one by one and not through Queue, so sprites_, which may still hold an earlier frame's
  // list, is not touched. The null shadow box means that nothing casts, and the renderers' still
  // counts are not advanced.
  for (Renderer* r : renderers_) QueueRenderer(*r, view, seen, nullptr);
  queue_.Finish();
  labelsToDraw_.clear();
  UploadInstances();

  if (!picture_.Create(glm::ivec2(request.size), RenderTarget::Kind::Color)) return;
  picture_.Bind();
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);  // transparent around the object
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Labels and outlines were emptied above, so only the meshes are drawn.
  DrawScene(view, false);
  const unsigned texture = picture_.TakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture);
  // This filter needs the full chain of mipmaps made on the next line; without it the texture
  // would be incomplete and read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  textures_.Adopt(request.name, texture);
  ++stats_.picturesRendered;
}

}  // namespace platform
