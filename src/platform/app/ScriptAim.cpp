/*
 * Turns a path or an object into the one screen pixel a scripted press should use, or into the
 * reason no press can land. Targets pass through a chain of early exits, so the first failing test
 * decides the answer: in view, then on screen, then not covered. The path overloads look the
 * object up in the World and end in the object overloads, which hold those tests. The result
 * carries its own miss and pixel, and Reason words them later.
 */
#include "platform/app/ScriptAim.h"

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <limits>

namespace platform {

namespace {

// The middle of a collider's shape in its object's frame: where a finger would aim.
glm::vec3 ShapeCentre(const ColliderShape& shape) {
  if (shape.kind != ColliderShape::Kind::Mesh) return shape.center;
  // Null or empty mesh data gives the object's own origin, so the aim falls back to its position.
  if (!shape.triangles || shape.triangles->vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& v : shape.triangles->vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // This is the middle of the bounding box, not the average vertex: x values 0, 0 and 4 give 2,
  // however densely one side is modelled.
  return (lo + hi) * 0.5f;
}

// The default pixel serves misses found before a screen point is known.
ScriptAim Missed(ScriptAim::Miss miss, glm::vec2 pixel = glm::vec2(0.0f)) {
  ScriptAim aim;
  aim.miss = miss;
  aim.pixel = pixel;
  return aim;
}

// Whether one object lies inside the other's tree (a button and its label are one control).
bool Related(const SceneObject& a, const SceneObject& b) {
  return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

}  // namespace

ScriptAim ScriptAim::AtObject(World& world, const std::string& path) {
  SceneObject* o = world.Find(path);
  return o ? AtObject(world, *o) : Missed(Miss::NoObject);
}

SceneObject* ScriptAim::ControlIn(const std::vector<ui::DrawItem>& controls, glm::vec2 pixel) {
  return ui::ControlAt(controls, pixel);
}

ScriptAim ScriptAim::AtObject(World& world, const SceneObject& object, const std::vector<ui::DrawItem>* controls) {
  const SceneObject* o = &object;
  Camera* camera = Camera::Active(world);
  if (!camera || !o->activeInHierarchy()) return Missed(Miss::NotInView);
  glm::vec3 target = o->transform().position();
  if (auto* collider = o->GetComponent<Collider>())
    target = o->transform().TransformPoint(ShapeCentre(collider->Shape()));
  const glm::vec3 p = camera->WorldToScreenPoint(target, ui::ScreenSize(world));
  // Depth is tested before x and y are used, because a point behind a perspective camera can still
  // project to a plausible pixel.
  if (p.z < camera->nearClip || p.z > camera->farClip) return Missed(Miss::NotInView);
  const glm::vec2 pixel(p);
  if (!ui::IsOnScreen(world, pixel)) return Missed(Miss::OffScreen, pixel);
  // Any control at the pixel blocks the press here, whereas AtControl lets relatives of its target
  // pass.
  if (SceneObject* control = controls ? ControlIn(*controls, pixel) : ui::ControlAt(world, pixel)) {
    ScriptAim aim = Missed(Miss::Covered, pixel);
    aim.coveredBy = control->PathName();
    return aim;
  }
  ScriptAim aim;
  aim.pixel = pixel;
  return aim;
}

ScriptAim ScriptAim::AtControl(World& world, const std::string& path) {
  return AtControl(world, path, glm::vec2(0.5f));
}

ScriptAim ScriptAim::AtControl(World& world, const std::string& path, glm::vec2 fraction) {
  SceneObject* o = world.Find(path);
  return o ? AtControl(world, *o, nullptr, fraction) : Missed(Miss::NoObject);
}

ScriptAim ScriptAim::AtControl(World& world, const SceneObject& control, const std::vector<ui::DrawItem>* controls,
                               glm::vec2 fraction) {
  const SceneObject* o = &control;
  auto centre = ui::ControlPoint(world, *o, fraction);
  if (!centre) return Missed(Miss::NotInView);
  if (!ui::IsOnScreen(world, *centre)) return Missed(Miss::OffScreen, *centre);
  SceneObject* top = controls ? ControlIn(*controls, *centre) : ui::ControlAt(world, *centre);
  // A button whose own label is top-most still counts as reachable, and so does a point where no
  // control is found.
  if (top && !Related(*top, *o)) {
    ScriptAim aim = Missed(Miss::Covered, *centre);
    aim.coveredBy = top->PathName();
    return aim;
  }
  ScriptAim aim;
  aim.pixel = *centre;
  return aim;
}

std::string ScriptAim::Reason(glm::vec2 pixelsPerLogical) const {
  // Each axis has its own scale: pixel (1080, 960) at (2, 1.5) reads as (540, 640).
  const glm::vec2 at = pixel / pixelsPerLogical;
  switch (miss) {
    case Miss::None: return "";
    case Miss::NoObject: return "no object has that path";
    case Miss::NotInView: return "it is not in this view";
    case Miss::OffScreen: return fmt::format("it is off screen (at {:.0f}, {:.0f})", at.x, at.y);
    case Miss::Covered:
      return fmt::format("it is covered by the control {} (at {:.0f}, {:.0f})", coveredBy, at.x, at.y);
  }
  return "";
}

}  // namespace platform
