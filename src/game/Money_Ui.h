#pragma once
// Money_Ui: the on-screen money counter. It shows the saved money as a price
// label without a currency sign ("999", "12.0k"), refreshed every fixed step so
// that collections, purchases and an erased store show at once.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

class Money_Ui : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "Money_Ui"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::Text> text;  // the label; set in the scene

  // Writes the saved money into the label.
  void UpdateMoney();

 protected:
  void Start() override;
  void FixedUpdate() override;
};
