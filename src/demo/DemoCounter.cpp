#include "demo/DemoCounter.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

namespace demo {

void DemoCounter::Awake() {
  auto* button = gameObject().GetComponent<platform::Button>();
  if (!button) return;
  // The button may outlive this counter if the counter alone is destroyed.
  platform::Ref<DemoCounter> self(this);
  button->AddListener([self] {
    if (self) ++self->clicks;
  });
}

void DemoCounter::DumpState(nlohmann::json& out) const { out = {{"clicks", clicks}}; }

}  // namespace demo
