/*
 * Forwards a component's requests to its world: delayed calls to the scheduler, routines to the
 * runner, enabling and disabling to Activate and Deactivate. The world is reached through object_,
 * which is null until AttachComponent sets it, so these requests cannot be made from a
 * constructor.
 */
#include "platform/scene/Component.h"

#include "platform/routine/RoutineRunner.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

namespace platform {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && awoken_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is inactive or the component has not woken, only the flag changes.
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (enabled)
    world().Activate(*this);
  else
    world().Deactivate(*this, false);
}

void Component::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }

void Component::InvokeFunction(const char* name, std::function<void()> call, float delay, float period) {
  // The due time is absolute: a 0.5 s delay requested at 10.0 is due at 10.5.
  world().scheduler().Add(*this, name, std::move(call), world().timeExact() + delay, period);
}

void Component::CancelInvoke() { world().scheduler().Cancel(*this); }
void Component::CancelInvoke(const char* name) { world().scheduler().Cancel(*this, name); }
bool Component::IsInvoking(const char* name) const { return world().scheduler().IsInvoking(*this, name); }

void Component::StartCoroutine(Routine&& routine) {
  // An inactive object runs no routines; the routine is dropped unstarted.
  if (!object_->activeInHierarchy() || destroyPending_) return;
  // The frame count becomes the record's lastFrame, which keeps Run from resuming the routine in
  // this same frame.
  world().routines().Start(*this, std::move(routine), world().timeExact(), world().frameCount());
}

void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

}  // namespace platform
