#pragma once
// PlateUiControl: the kitchen's button that buys one more line-up plate. It shows
// while the player can pay, with the price on it; each plate bought (or given by
// a level) raises the next price.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

class PlateUiControl : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "PlateUiControl"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::Text> text;            // the price on the button; set in the scene
  platform::Ref<platform::SceneObject> Button;   // the button, shown only while the player can pay; set in the scene
  float NeedMoney = 0.0f;                        // the price of one more plate now

  // The button's click.
  void BuyPlate();

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void UpdateButtonState();
  static float PlatePrice(int plates);  // the price of one more plate with `plates` bought or given

  float labelled = -1.0f;  // the price the label was last written for: it is formatted again only when that changes
};
