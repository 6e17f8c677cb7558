#include "bot/BotHand.h"

#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

#include <glm/common.hpp>

#include <algorithm>

namespace bot {

using platform::InputEvent;

void BotHand::Tap(glm::vec2 pixel, int holdFrames) {
  from_ = liftAt_ = pixel;
  by_ = glm::vec2(0.0f);
  holdFrames_ = std::max(1, holdFrames);
  isDrag_ = false;
  phase_ = Phase::PressDue;
}

void BotHand::Drag(glm::vec2 from, glm::vec2 by, float seconds) {
  from_ = from;
  by_ = by;
  seconds_ = std::max(seconds, 0.02f);
  isDrag_ = true;
  phase_ = Phase::PressDue;
}

void BotHand::Push(platform::World& world, InputEvent event) {
  if (record) sent.push_back({world.frameCount(), event});
  platform::Input::Of(world).Push(std::move(event));
}

void BotHand::Step(platform::World& world) {
  switch (phase_) {
    case Phase::Free: break;
    case Phase::PressDue:
      Push(world, {InputEvent::Type::PointerDown, from_});
      dragStart_ = world.timeExact();
      phase_ = isDrag_ ? Phase::Dragging : Phase::Holding;
      break;
    case Phase::Holding:
      // The press lands at the next frame; it is held that frame and `holdFrames_ - 1` more.
      if (--holdFrames_ > 0) break;
      Push(world, {InputEvent::Type::PointerUp, liftAt_});
      phase_ = Phase::Free;
      break;
    case Phase::Dragging: {
      const float t = std::min(1.0f, static_cast<float>(world.timeExact() - dragStart_) / seconds_);
      // A finger stops at the edge of the glass.
      const glm::vec2 at = glm::clamp(from_ + by_ * t, glm::vec2(0.0f), platform::ui::ScreenSize(world));
      Push(world, {InputEvent::Type::PointerMove, at});
      liftAt_ = at;
      // Lifted on the next frame, so the held object sees the last move first.
      if (t >= 1.0f) phase_ = Phase::Lifting;
      break;
    }
    case Phase::Lifting:
      Push(world, {InputEvent::Type::PointerUp, liftAt_});
      phase_ = Phase::Free;
      break;
  }
}

}  // namespace bot
