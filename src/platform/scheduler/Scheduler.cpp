#include "platform/scheduler/Scheduler.h"

#include "platform/scene/Component.h"

#include <algorithm>

namespace platform {

namespace {
// Times are sums of float steps; this keeps "due now" from missing by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Scheduler::Add(Component& owner, std::string name, std::function<void()> call, double due, float period) {
  calls_.push_back(Call{Ref<Component>(&owner), &owner, std::move(name), std::move(call), due, period});
}

void Scheduler::Cancel(const Component& owner) {
  for (Call& c : calls_)
    if (c.key == &owner) c.cancelled = true;
}

void Scheduler::Cancel(const Component& owner, const std::string& name) {
  for (Call& c : calls_)
    if (c.key == &owner && c.name == name) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.key == &owner && c.name == name && c.owner;
  });
}

size_t Scheduler::Pending() const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(),
                                           [](const Call& c) { return !c.cancelled && c.owner; }));
}

void Scheduler::Run(double now) {
  // Calls added while running wait for the next frame: a call that queues itself again
  // with no delay must not spin within one frame.
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    while (!calls_[i].cancelled && calls_[i].owner && calls_[i].due <= now + kTimeEpsilon) {
      Call& c = calls_[i];
      if (c.period > 0.0f) {
        c.due += c.period;
      } else {
        c.cancelled = true;
      }
      c.call();
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.owner; }),
               calls_.end());
}

}  // namespace platform
