/*
 * Places a rectangle inside its parent's and maps it to canvas units and screen pixels. Anchors,
 * pivot and size delta are stored here, while the position lives in the Transform and the anchored
 * position is worked out from it. Setters that reshape the rectangle therefore go through
 * KeepAnchoredPositions, which notes the anchored positions from here down, makes the change and
 * writes them back. Geometry queries go from own space through the world to the root canvas and on
 * to pixels; the hit test takes the pixel back the other way.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Below this a rectangle is scaled to nothing and cannot be hit.
constexpr float kMinDeterminant = 1e-12f;

// Own space of `t` → canvas units of `root` (origin at its lower-left corner), where
// `rootFromWorld` is the root's worldToLocalMatrix.
glm::mat4 TransformToCanvas(const Transform& t, const Canvas& root, const glm::mat4& rootFromWorld) {
  glm::mat4 relative = rootFromWorld * t.localToWorldMatrix();
  // The root's local origin is its pivot, so the shift moves the origin to the corner: a 540×960
  // root with pivot 0.5 has its corner at (-270, -480), and its pivot lands at (270, 480).
  glm::vec2 lowerLeft = -root.pivot() * root.size();
  return glm::translate(glm::mat4(1.0f), glm::vec3(-lowerLeft, 0.0f)) * relative;
}

glm::mat4 TransformToCanvas(const Transform& t, const Canvas& root) {
  return TransformToCanvas(t, root, root.transform().worldToLocalMatrix());
}

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

void CollectRects(UiRect& rect, std::vector<std::pair<UiRect*, glm::vec2>>& out) {
  out.emplace_back(&rect, rect.anchoredPosition());
  SceneObject& o = rect.gameObject();
  for (size_t i = 0; i < o.childCount(); ++i)
    // A child without a rectangle breaks the chain: nothing below it depends on this size.
    if (auto* child = o.GetChild(i)->GetComponent<UiRect>()) CollectRects(*child, out);
}

}  // namespace

void UiRect::DumpState(nlohmann::json& out) const {
  glm::vec2 a = anchoredPosition();
  out = {{"anchorMin", {anchorMin_.x, anchorMin_.y}},
         {"anchorMax", {anchorMax_.x, anchorMax_.y}},
         {"pivot", {pivot_.x, pivot_.y}},
         {"anchoredPosition", {a.x, a.y}},
         {"sizeDelta", {sizeDelta_.x, sizeDelta_.y}}};
}

// --- placement ---------------------------------------------------------------------

void UiRect::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void UiRect::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Both anchors change inside one call, so the controls below are gathered and put back once,
  // never against a half-changed span.
  KeepAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void UiRect::SetPivot(glm::vec2 pivot) {
  KeepAnchoredPositions([&] { pivot_ = pivot; });
}

void UiRect::SetSizeDelta(glm::vec2 delta) {
  KeepAnchoredPositions([&] { sizeDelta_ = delta; });
}

// Read back from the Transform, so a tween of the local position shows here at once.
glm::vec2 UiRect::anchoredPosition() const { return glm::vec2(transform().localPosition()) - AnchorReference(); }

void UiRect::SetAnchoredPosition(glm::vec2 position) {
  glm::vec3 local = transform().localPosition();
  transform().SetLocalPosition(glm::vec3(AnchorReference() + position, local.z));
}

glm::vec3 UiRect::localScale() const { return transform().localScale(); }
void UiRect::SetLocalScale(const glm::vec3& scale) { transform().SetLocalScale(scale); }

// The positions must be read before the change, since they are measured from a reference point
// that the change moves. With a parent 200 wide, pivot 0.5, a child anchored at the right edge (1)
// and placed at -10 has local x 100 - 10 = 90; widen the parent to 300 and the write-back gives
// 150 - 10 = 140.
void UiRect::KeepAnchoredPositions(const std::function<void()>& change) {
  std::vector<std::pair<UiRect*, glm::vec2>> kept;
  CollectRects(*this, kept);
  change();
  // Parents come before their children, but a child's reference point depends only
  // on its parent's size and pivot, never on where the parent stands.
  for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

// --- derived geometry ----------------------------------------------------------------

UiRect* UiRect::parentRect() const {
  SceneObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

// Climbs the chain of parent rectangles. Anchors 0 to 1 in a parent 540 wide with a size delta of
// -40 give 500; with both anchors at one point the parent's size drops out.
glm::vec2 UiRect::size() const {
  const UiRect* parent = parentRect();
  glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

glm::vec2 UiRect::AnchorReference() const {
  const UiRect* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  glm::vec2 parentSize = parent->size();
  glm::vec2 parentMin = -parent->pivot() * parentSize;
  // The own pivot picks the point within the anchors' span: for a parent 200 wide with pivot 0.5
  // and anchors 0.25 to 0.75, pivot 0 gives -100 + 50 = -50 and pivot 0.5 gives 0.
  return parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect UiRect::rect() const {
  glm::vec2 s = size();
  glm::vec2 min = -pivot_ * s;
  return {min, min + s};
}

Canvas* UiRect::canvas() const {
  Canvas* found = nullptr;
  // The climb starts at the own object and doesn't stop at the first canvas, so the outermost one
  // wins over those nested in it.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

glm::mat4 UiRect::ToCanvas(const Canvas& root) const { return TransformToCanvas(transform(), root); }

glm::vec2 UiRect::CanvasPosition() const {
  const Canvas* root = canvas();
  if (!root) return glm::vec2(transform().position());
  return Apply(ToCanvas(*root), glm::vec2(0.0f));
}

void UiRect::SetCanvasPosition(glm::vec2 position) {
  const Canvas* root = canvas();
  SceneObject* parent = gameObject().parent();
  // The root canvas is itself the frame being measured in, so it can't be placed this way.
  if (!root || !parent || root == this) return;
  // Solve in the parent's space, keeping the control's own depth.
  glm::mat4 parentToCanvas = TransformToCanvas(parent->transform(), *root);
  // The inverse needs a full 3D point, so the present depth in canvas space goes in; of the result
  // just x and y are used.
  float depth = (ToCanvas(*root) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)).z;
  glm::vec4 local = glm::inverse(parentToCanvas) * glm::vec4(position, depth, 1.0f);
  transform().SetLocalPosition(glm::vec3(local.x, local.y, transform().localPosition().z));
}

glm::vec2 UiRect::ScreenPosition() const {
  const Canvas* root = canvas();
  return root ? root->CanvasToScreen(CanvasPosition()) : glm::vec2(0.0f);
}

void UiRect::SetScreenPosition(glm::vec2 pixel) {
  if (const Canvas* root = canvas()) SetCanvasPosition(root->ScreenToCanvas(pixel));
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
  const Canvas* root = canvas();
  if (!root) return {};
  return ScreenCorners(*root, ToCanvas(*root));
}

glm::mat4 UiRect::ToCanvas(const Canvas& root, const glm::mat4& rootFromWorld) const {
  return TransformToCanvas(transform(), root, rootFromWorld);
}

std::array<glm::vec2, 4> UiRect::ScreenCorners(const Canvas& root, const glm::mat4& toCanvas) const {
  std::array<glm::vec2, 4> corners{};
  Rect r = rect();
  // ControlPoint picks corners by index, so this order has to stay.
  const glm::vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  // Canvas::CanvasToScreen's sums, with the root's scale and height looked up once.
  const float scale = root.scaleFactor();
  const float height = root.screenSize().y;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 p = Apply(toCanvas, local[i]) * scale;
    // Canvas y runs up and pixel y down: at scale 1 on a screen 960 high, canvas y 100 becomes
    // pixel y 860.
    corners[i] = {p.x, height - p.y};
  }
  return corners;
}

Rect UiRect::ScreenRect() const {
  if (!canvas()) return {};
  std::array<glm::vec2, 4> corners = ScreenCorners();
  // Starting from a corner keeps (0, 0) out of the bounds. For a turned control the result is
  // larger than the rectangle itself.
  Rect bounds{corners[0], corners[0]};
  for (glm::vec2 c : corners) {
    bounds.min = glm::min(bounds.min, c);
    bounds.max = glm::max(bounds.max, c);
  }
  return bounds;
}

bool UiRect::ContainsScreenPoint(glm::vec2 pixel) const {
  const Canvas* root = canvas();
  return root && ContainsScreenPoint(pixel, *root, ToCanvas(*root));
}

bool UiRect::ContainsScreenPoint(glm::vec2 pixel, const Canvas& root, const glm::mat4& m) const {
  // Only the turn and scale within the canvas plane matter for the test.
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A zero scale on either axis makes the determinant 0, and the inverse below would divide by it.
  // The absolute value lets mirrored controls, whose determinant is negative, still be hit.
  if (std::abs(det) < kMinDeterminant) return false;
  glm::mat2 inverse = glm::inverse(glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])));
  // Column 3 is the pivot's place on the canvas. Taking it off and undoing the turn and scale
  // brings the pixel into own space, where even a turned rectangle is axis-aligned.
  glm::vec2 local = inverse * (root.ScreenToCanvas(pixel) - glm::vec2(m[3]));
  return rect().Contains(local);
}

float UiRect::PixelsPerUnit() const {
  const Canvas* root = canvas();
  return root ? PixelsPerUnit(*root, ToCanvas(*root)) : 0.0f;
}

float UiRect::PixelsPerUnit(const Canvas& root, const glm::mat4& toCanvas) const {
  // The first column is the own x axis in canvas units, so its length is the x scale whatever the
  // turn within the plane: scale 2 on a canvas with factor 1.5 gives 3.
  return glm::length(glm::vec2(toCanvas[0])) * root.scaleFactor();
}

}  // namespace platform
