/*
 * Keeps a root canvas's scale and size in step with the screen and converts points between pixels,
 * canvas units and world positions. Refresh and both setters end in Rescale, where the five layout
 * fields are written together. Conversions read the root canvas's fields, so a nested canvas's own
 * copies play no part in them. Awake and OnDestroy keep the world's list of canvases, and each
 * reports a structure change.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kMinExtent = 1.0f;  // pixels or canvas units: a minimised window lays out as 1×1

// Keeps Rescale's divisions and logarithms finite: a side of 0 pixels would give log2(0).
glm::vec2 AtLeastOne(glm::vec2 v) { return glm::max(v, glm::vec2(kMinExtent)); }

struct Canvases {
  std::vector<Canvas*> awake;
};

}  // namespace

const std::vector<Canvas*>& Canvas::AwakeCanvases(World& world) { return world.Static<Canvases>().awake; }

void Canvas::DumpState(nlohmann::json& out) const {
  UiRect::DumpState(out);
  out["sortOrder"] = sortOrder;
  out["referenceResolution"] = {referenceResolution_.x, referenceResolution_.y};
  out["matchWidthOrHeight"] = match_;
  out["scaleFactor"] = scaleFactor_;
}

void Canvas::Awake() {
  const Screen& screen = world().Static<Screen>();
  Refresh(glm::vec2(screen.width, screen.height));
  world().Static<Canvases>().awake.push_back(this);
  // The interface keeps its outermost canvases until the structure changes; a canvas
  // that wakes late (a pop-up built switched off) must count as a change.
  world().StructureChanged();
}

void Canvas::OnDestroy() {
  std::vector<Canvas*>& awake = world().Static<Canvases>().awake;
  awake.erase(std::remove(awake.begin(), awake.end(), this), awake.end());
  world().StructureChanged();
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) { Rescale(screen_, AtLeastOne(resolution), match_); }

void Canvas::SetMatchWidthOrHeight(float match) { Rescale(screen_, referenceResolution_, std::clamp(match, 0.0f, 1.0f)); }

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

const Canvas& Canvas::root() const { return *canvas(); }

float Canvas::scaleFactor() const { return root().scaleFactor_; }
glm::vec2 Canvas::screenSize() const { return root().screen_; }

glm::vec2 Canvas::size() const { return isRootCanvas() ? canvasSize_ : UiRect::size(); }

void Canvas::Refresh(glm::vec2 pixels) { Rescale(AtLeastOne(pixels), referenceResolution_, match_); }

void Canvas::Rescale(glm::vec2 pixels, glm::vec2 reference, float match) {
  // The blend in log space makes the scale the same for a screen made 2× wider
  // and 2× shorter, whichever way the window was turned.
  float logWidth = std::log2(pixels.x / reference.x);
  float logHeight = std::log2(pixels.y / reference.y);
  // For 1080×960 pixels against 540×960 the logs are 1 and 0; a match of 0.5 gives a scale of
  // 2^0.5, about 1.41, and a canvas of about 764×679 units.
  float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
  glm::vec2 newSize = pixels / scale;
  bool sizeChanged = newSize != canvasSize_;
  auto apply = [&] {
    screen_ = pixels;
    referenceResolution_ = reference;
    match_ = match;
    scaleFactor_ = scale;
    canvasSize_ = newSize;
  };
  // A screen of the same shape changes only the scale: 1080×1920 gives scale 2 and still 540×960
  // units, so no control has to be kept in place.
  if (sizeChanged)
    KeepAnchoredPositions(apply);
  else
    apply();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
  const Canvas& r = root();
  // The flip is done in pixels, before the division: at 1080×1920 and scale 2, pixel (0, 0)
  // becomes (0, 960), the top left corner.
  return glm::vec2(pixel.x, r.screen_.y - pixel.y) / r.scaleFactor_;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
  const Canvas& r = root();
  glm::vec2 p = point * r.scaleFactor_;
  return {p.x, r.screen_.y - p.y};
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 pixel) const {
  const Canvas& r = root();
  // Canvas units count from the lower left corner, the transform's local space from the pivot;
  // WorldToScreen adds the same offset back.
  glm::vec2 local = ScreenToCanvas(pixel) - r.pivot() * r.size();
  return r.transform().TransformPoint(glm::vec3(local, 0.0f));
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
  const Canvas& r = root();
  glm::vec2 local(r.transform().InverseTransformPoint(world));
  return CanvasToScreen(local + r.pivot() * r.size());
}

}  // namespace platform
