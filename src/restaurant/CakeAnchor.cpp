#include "restaurant/CakeAnchor.h"

#include "restaurant/ServerManger.h"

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

void CakeAnchor::OnTap() {}

void CakeAnchor::DumpState(nlohmann::json& out) const {
  out = {{"Cake", Cake ? nlohmann::json(Cake->PathName()) : nlohmann::json(nullptr)}, {"locked", locked}};
}
