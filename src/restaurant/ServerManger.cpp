#include "restaurant/ServerManger.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerScript.h"

#include "platform/app/StateDump.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kBarePlateName = "CakePlate";

nlohmann::json ListState(const ServerManger::List& list) {
  return {{"count", list.size()}, {"names", platform::DumpNames(list)}};
}

platform::NavAgent* AgentOf(platform::SceneObject& walker) {
  return walker.GetComponentInChildren<platform::NavAgent>(true);
}

// A list's head, after dropping heads whose objects are gone (a walker or table
// removed from the scene must not stall the dispatcher or be handed a task).
platform::SceneObject* LiveHead(ServerManger::List& list) {
  while (!list.empty() && !list.front()) list.erase(list.begin());
  return list.empty() ? nullptr : list.front().get();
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
  StartCoroutine(IAddPeople());
}

platform::Routine ServerManger::IStartProcess() {
  co_await platform::Wait(kDispatchPeriod);
  // Deliveries first: with one waiter free, a waiting table is served before a dirty one is swept.
  UpdateCake();
  TakeFood();
  CleanTable();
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

bool ServerManger::TakeFood() {
  CakeAnchor* slot = GetAnchor();
  if (!slot) return false;
  platform::SceneObject* table = LiveHead(Table_Empty);
  if (!table) return false;
  platform::SceneObject* waiter = LiveHead(Server_Spare);
  if (!waiter) return false;

  if (ServerScript* server = waiter->GetComponent<ServerScript>()) server->TakeCake(&slot->gameObject(), table);
  if (DinnerTable* dinner = table->GetComponent<DinnerTable>()) dinner->Lock = true;
  Table_Empty.erase(Table_Empty.begin());
  slot->locked = true;
  Server_Spare.erase(Server_Spare.begin());
  return true;
}

void ServerManger::CleanTable() {
  platform::SceneObject* table = LiveHead(Table_NeedClean);
  if (!table) return;
  platform::SceneObject* waiter = LiveHead(Server_Spare);
  if (!waiter) return;

  const DinnerTable* dinner = table->GetComponent<DinnerTable>();
  if (ServerScript* server = waiter->GetComponent<ServerScript>())
    server->CleanTable(dinner ? dinner->Cleanpos.get() : nullptr, table);
  Table_NeedClean.erase(Table_NeedClean.begin());
  Server_Spare.erase(Server_Spare.begin());
}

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

platform::SceneObject* ServerManger::AddCustomer() {
  if (Customer_Wait.empty()) return nullptr;
  platform::Ref<platform::SceneObject> head = Customer_Wait.front();
  Customer_Wait.erase(Customer_Wait.begin());
  StartCoroutine(CustomerStartMove());
  return head.get();
}

platform::Routine ServerManger::IAddPeople() {
  // Tables bought during the wave count at once: the number is read at every attempt.
  for (int i = 0; i < GameData::UnlockTableNumber(); ++i) {
    if (Customer_Wait.size() < QueueLocation.size() && world().random().Value() > kSpawnChance) SpawnCustomer();
    co_await platform::Wait(kSpawnGap);
  }
  co_await platform::Wait(kWavePause);
  StartCoroutine(IAddPeople());
}

void ServerManger::SpawnCustomer() {
  if (CustomerPrefabs.empty() || CreatPos.size() <= static_cast<size_t>(kSpawnEntry)) return;
  const platform::SceneObject* entry = CreatPos[kSpawnEntry].get();
  if (!entry) return;
  const platform::Template& look = RandomEntry(CustomerPrefabs);
  platform::SceneObject* customer =
      world().Instantiate(look, entry->transform().position(), entry->transform().rotation());
  if (!customer) return;
  Customer_Wait.emplace_back(customer);
  GameStats::Current().customers_spawned++;
  // The newcomer joins the back of the queue.
  const platform::SceneObject* place = QueueLocation[Customer_Wait.size() - 1].get();
  if (platform::NavAgent* agent = AgentOf(*customer); agent && place)
    agent->SetDestination(place->transform().position());
}

platform::Routine ServerManger::CustomerStartMove() {
  // The list may change while the queue moves up: each step reads it afresh.
  for (size_t i = 0; i < Customer_Wait.size(); ++i) {
    platform::SceneObject* customer = Customer_Wait[i].get();
    const platform::SceneObject* place = i < QueueLocation.size() ? QueueLocation[i].get() : nullptr;
    if (customer) {
      if (platform::NavAgent* agent = AgentOf(*customer)) {
        agent->canMove = true;
        if (place) agent->SetDestination(place->transform().position());
      }
      if (CustomerAi* ai = customer->GetComponent<CustomerAi>()) ai->MoveToWait();
    }
    co_await platform::Wait(kQueueMoveGap);
  }
}

glm::vec3 ServerManger::PositionOfRandom(const List& points) const {
  if (points.empty()) return transform().position();  // a bare manager: its own place, not a crash
  const platform::SceneObject* point = RandomEntry(points).get();
  return point ? point->transform().position() : transform().position();
}

glm::vec3 ServerManger::GetBeginpos() const { return PositionOfRandom(CreatPos); }

glm::vec3 ServerManger::GetVisitPos() const { return PositionOfRandom(AllVisitPos); }

glm::vec3 ServerManger::GetRestPos() const {
  const glm::vec3 spot = PositionOfRandom(SeverRestpos);
  const glm::vec3 r = world().random().InsideUnitSphere();
  return spot + glm::vec3(r.x * Radius, 0.0f, r.z * Radius);
}

void ServerManger::CloseOutline() {
  if (!CurrCake) return;
  const CakeAnchor* slot = CurrCake->GetComponent<CakeAnchor>();
  if (!slot || !slot->Cake) return;
  if (auto* outline = slot->Cake->GetComponent<platform::Outline>()) outline->SetEnabled(false);
}

void ServerManger::DumpState(nlohmann::json& out) const {
  out = {{"Customer_Wait", ListState(Customer_Wait)},
         {"Server_Spare", ListState(Server_Spare)},
         {"SpareCakes", ListState(SpareCakes)},
         {"Table_Empty", ListState(Table_Empty)},
         {"Table_NeedClean", ListState(Table_NeedClean)},
         {"CurrCake", platform::DumpName(CurrCake.get())}};
}
