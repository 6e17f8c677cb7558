#include "restaurant/ServerManger.h"

#include "game/GameStats.h"
#include "restaurant/CakeAnchor.h"

#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kBarePlateName = "CakePlate";

nlohmann::json ListState(const ServerManger::List& list) {
  nlohmann::json names = nlohmann::json::array();
  for (const auto& o : list) names.push_back(o ? nlohmann::json(o->PathName()) : nlohmann::json(nullptr));
  return {{"count", list.size()}, {"names", std::move(names)}};
}

}  // namespace

ServerManger* ServerManger::Insetance() { return InstanceOrBare("ServerManger"); }

void ServerManger::Awake() {
  if (!ClaimInstance()) return;
  Customer_Wait.clear();
  Server_Spare.clear();
  SpareCakes.clear();
  Table_Empty.clear();
  Table_NeedClean.clear();
}

void ServerManger::Start() {
  if (!IsInstance()) return;  // a duplicate on its way out runs no dispatcher
  StartCoroutine(IStartProcess());
}

platform::Routine ServerManger::IStartProcess() {
  co_await platform::Wait(kDispatchPeriod);
  UpdateCake();
  StartCoroutine(IStartProcess());
}

CakeAnchor* ServerManger::GetAnchor() const {
  for (const auto& slot : Anchors)
    if (CakeAnchor* anchor = slot ? slot->GetComponent<CakeAnchor>() : nullptr; anchor && anchor->Cake && !anchor->locked)
      return anchor;
  return nullptr;
}

CakeAnchor* ServerManger::GetAnchor_spare() const {
  // A slot is free when it holds no cake; a stale `locked` does not keep a new cake off it.
  for (const auto& slot : Anchors)
    if (CakeAnchor* anchor = slot ? slot->GetComponent<CakeAnchor>() : nullptr; anchor && !anchor->Cake)
      return anchor;
  return nullptr;
}

void ServerManger::PlaceOn(CakeAnchor& slot, platform::SceneObject& plate) {
  plate.transform().SetPosition(slot.transform().position());
  slot.Cake = &plate;
  slot.locked = false;
  GameStats::Current().cakes_on_counter++;
}

void ServerManger::UpdateCake() {
  if (SpareCakes.empty()) return;
  CakeAnchor* slot = GetAnchor_spare();
  if (!slot) return;
  platform::Ref<platform::SceneObject> plate = SpareCakes.front();
  SpareCakes.erase(SpareCakes.begin());
  if (!plate) return;  // a spare plate destroyed meanwhile; the next tick takes the next one
  plate->SetActive(true);
  PlaceOn(*slot, *plate);
}

void ServerManger::AddCake(platform::SceneObject* cake) {
  CakeAnchor* slot = GetAnchor_spare();

  platform::SceneObject* plate = CakePlate.valid() ? world().Instantiate(CakePlate, &gameObject()) : nullptr;
  // A manager made on demand has no plate template: a bare plate keeps the cake from being lost.
  if (!plate) plate = world().CreateObject(kBarePlateName, &gameObject());
  cake->transform().SetParent(&plate->transform(), true);
  cake->transform().SetLocalPosition(kCakeOnPlate);

  // Switched on only when the player selects this cake at the counter.
  plate->AddComponent<platform::Outline>()->SetEnabled(false);

  if (!slot) {
    plate->SetActive(false);
    SpareCakes.emplace_back(plate);
    return;
  }
  PlaceOn(*slot, *plate);
}

bool ServerManger::TakeFood() { return false; }

void ServerManger::CleanTable() {}

void ServerManger::AddServer(platform::SceneObject* server) {
  if (server) Server_Spare.emplace_back(server);
}

void ServerManger::Addtable(platform::SceneObject* table) { Table_Empty.emplace_back(table); }

void ServerManger::RemoveTable(platform::SceneObject* table) {
  for (auto it = Table_Empty.begin(); it != Table_Empty.end(); ++it)
    if (it->get() == table) {
      Table_Empty.erase(it);
      return;
    }
}

void ServerManger::AddTable_Needclean(platform::SceneObject* table) { Table_NeedClean.emplace_back(table); }

platform::SceneObject* ServerManger::AddCustomer() { return nullptr; }

platform::Routine ServerManger::IAddPeople() { co_return; }

platform::Routine ServerManger::CustomerStartMove() { co_return; }

glm::vec3 ServerManger::GetBeginpos() const { return glm::vec3(0.0f); }

glm::vec3 ServerManger::GetVisitPos() const { return glm::vec3(0.0f); }

glm::vec3 ServerManger::GetRestPos() const { return glm::vec3(0.0f); }

void ServerManger::CloseOutline() {}

void ServerManger::DumpState(nlohmann::json& out) const {
  out = {{"Customer_Wait", ListState(Customer_Wait)},
         {"Server_Spare", ListState(Server_Spare)},
         {"SpareCakes", ListState(SpareCakes)},
         {"Table_Empty", ListState(Table_Empty)},
         {"Table_NeedClean", ListState(Table_NeedClean)},
         {"CurrCake", CurrCake ? nlohmann::json(CurrCake->PathName()) : nlohmann::json(nullptr)}};
}
