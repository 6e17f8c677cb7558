/*
 * Answers a tap by counting it, recolouring the box and chaining two height tweens into a hop.
 */
#include "demo/DemoBox.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <nlohmann/json.hpp>

namespace demo {

namespace {
// A few pastel colours to cycle through.
constexpr glm::vec4 kColours[] = {
    {0.98f, 0.71f, 0.76f, 1}, {0.67f, 0.85f, 0.95f, 1}, {0.99f, 0.89f, 0.62f, 1}, {0.72f, 0.90f, 0.73f, 1}};
}  // namespace

void DemoBox::OnTap() {
  ++taps;
  // taps has already been raised, so the first tap picks kColours[1] and the fourth wraps round to
  // kColours[0].
  if (auto* r = gameObject().GetComponent<platform::MeshRenderer>())
    r->material().color = kColours[taps % std::size(kColours)];
  platform::Transform& t = transform();
  platform::tween::Kill(t, true);
  glm::vec3 rest = t.position();
  // The callback holds its own copy of rest, since OnTap has returned by the time the rise ends
  // and the fall starts.
  platform::tween::MoveY(t, rest.y + 0.6f, 0.15f).SetEase(platform::Ease::OutQuad).OnComplete([&t, rest] {
    platform::tween::MoveY(t, rest.y, 0.25f).SetEase(platform::Ease::OutBounce);
  });
}

void DemoBox::DumpState(nlohmann::json& out) const { out = {{"taps", taps}}; }

}  // namespace demo
