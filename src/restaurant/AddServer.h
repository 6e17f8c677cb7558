#pragma once
// AddServer: the waiter-hiring marker. It hires waiters one at a time, up to ten,
// the first free once the tutorial has reached its waiter step, and recreates the
// hired ones near its spawn point at every start.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace platform {
class SceneObject;
class TextLabel3D;
}  // namespace platform

class AddServer : public platform::Behaviour {
 public:
  static constexpr float kRestoreDelay = 0.5f;   // seconds from the start to recreating the hired waiters
  static constexpr float kRestoreScatter = 0.4f; // they stand this close to the spawn point

  const char* ClassName() const override { return "AddServer"; }
  void DumpState(nlohmann::json& out) const override;

  float NeedMoney = 0.0f;                          // the price of the next waiter
  platform::Ref<platform::TextLabel3D> text;       // shows it
  platform::Template ServerPrefab;                 // the waiter; set in the scene
  platform::Ref<platform::SceneObject> Anchor;     // where waiters appear, and their facing; set in the scene

 protected:
  void Start() override;
  void OnTap() override;

 private:
  void UpdateText();
  void Add();  // delayed: recreates the hired waiters
  // A new waiter from ServerPrefab, facing as Anchor and standing exactly on it; null without a template.
  platform::SceneObject* Hire();
};
