#include "restaurant/CakeAnchor.h"

#include "game/GameData.h"
#include "game/Guide.h"
#include "restaurant/ServerManger.h"

#include "platform/app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

void CakeAnchor::UpdateState() {
  ServerManger* manager = ServerManger::Insetance();
  if (manager->CurrCake == &gameObject()) {
    if (Cake)
      if (auto* outline = Cake->GetComponent<platform::Outline>()) outline->SetEnabled(false);
    manager->CurrCake = nullptr;
  }
  // The cake itself is the caller's now (carried by a waiter, or flying to a table).
  Cake = nullptr;
  locked = false;
}

namespace {

constexpr int kGuideStepOfSelection = 3;  // picking up a counter cake is what the tutorial waits for then

// Moves a counter cake up (or down, for a negative `rise`) and switches its outline.
void Raise(platform::SceneObject& cake, float rise, bool outlined) {
  cake.transform().SetPosition(cake.transform().position() + glm::vec3(0.0f, rise, 0.0f));
  if (auto* outline = cake.GetComponent<platform::Outline>()) outline->SetEnabled(outlined);
}

}  // namespace

void CakeAnchor::OnTap() {
  if (platform::Input::Of(world()).IsTapOverControl()) return;
  if (!Cake || locked) return;

  // The cake selected before sinks back; tapping the selected one again lowers and raises it alike.
  ServerManger* manager = ServerManger::Insetance();
  if (manager->CurrCake)
    if (const CakeAnchor* selected = manager->CurrCake->GetComponent<CakeAnchor>(); selected && selected->Cake)
      Raise(*selected->Cake, -kSelectRaise, false);

  Raise(*Cake, kSelectRaise, true);
  manager->CurrCake = &gameObject();

  if (GameData::GuideStep() == kGuideStepOfSelection) {
    Guide* guide = Guide::Instance();
    guide->FinishStep4();
    guide->StartStep5();
  }
}

void CakeAnchor::DumpState(nlohmann::json& out) const {
  out = {{"Cake", platform::DumpName(Cake.get())}, {"locked", locked}};
}
