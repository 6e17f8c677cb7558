#pragma once
// UnlockTable: a table marker, bought with money. Paid, it shows its table,
// records the purchase ("Table" + level) and shows the next marker of the chain.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class TextLabel3D;
}  // namespace platform

class UnlockTable : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "UnlockTable"; }
  void DumpState(nlohmann::json& out) const override;

  int level = 0;                                   // 0..10: its price and its saved flag; set in the scene
  float NeedMoney = 0.0f;                          // the price
  platform::Ref<platform::SceneObject> Table;      // the table it stands for, inactive until bought
  platform::Ref<platform::TextLabel3D> text;       // shows the price
  platform::Ref<platform::SceneObject> NextLock;   // the next marker, inactive until this one is bought; null for the last

 protected:
  void Start() override;
  void OnTap() override;
};
