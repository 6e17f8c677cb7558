#pragma once
// CakeAnchor: one slot of the dining-room counter. It holds at most one cake (the
// plate copy the service manager made for it); `locked` says a waiter has been
// sent for that cake. A slot is free when it holds no cake, whatever `locked` says.
// A tap on its cake selects it for a hand delivery: the cake rises and is outlined.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

class CakeAnchor : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "CakeAnchor"; }
  void DumpState(nlohmann::json& out) const override;

  // Empties the slot (its cake has been taken) and drops the player's selection if it was this slot.
  void UpdateState();

  platform::Ref<platform::SceneObject> Cake;  // the plate copy on this slot, or null when free; written by ServerManger
  bool locked = false;                        // a waiter has been sent for this cake; set by the dispatcher

  static constexpr float kSelectRaise = 0.6f;  // world units a selected cake stands above its slot

 protected:
  // Selects this slot's cake (ServerManger::CurrCake), unless it is claimed or absent.
  void OnTap() override;
};
