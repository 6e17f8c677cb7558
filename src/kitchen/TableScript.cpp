/*
 * Turns sideways mouse drags into a clamped scroll offset kept in the current world, and tells
 * GameManager to update the cakes' places when it moved.
 */
#include "kitchen/TableScript.h"

#include "game/GameManager.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
struct TableStatics {
  float offset = 0.0f;
};
}  // namespace

float& TableScript::offset() { return platform::World::Current().Static<TableStatics>().offset; }

void TableScript::DumpState(nlohmann::json& out) const { out = {{"offset", offset()}, {"speed", speed}}; }

void TableScript::OnDrag() {
  const float a = platform::Input::Of(world()).GetAxis("Mouse X");
  float& scroll = offset();
  const float step = a * speed * kDragFactor;
  if (a < 0.0f && scroll > kMinOffset) {
    // At speed 1 a "Mouse X" of -2 gives a step of -1: from -6.5 that would reach -7.5, so the row
    // stops at -7.2.
    scroll = std::max(scroll + step, kMinOffset);
  } else if (a > 0.0f && scroll < kMaxOffset) {
    scroll = std::min(scroll + step, kMaxOffset);
  } else {
    // At a limit nothing moves, so no new layout is asked for.
    return;
  }
  if (GameManager* manager = GameManager::manger()) manager->UpdateCakePlace();
}
