#include "restaurant/ServerScript.h"

#include "audio/SoundEffectControl.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"

#include "platform/anim/Animator.h"
#include "platform/app/StateDump.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

constexpr const char* kAnimParam = "State";
// Picks of a random node before giving up on luck and choosing among the walkable ones
// directly: the same uniform choice, but a graph with few walkable nodes cannot stall a step.
constexpr int kMaxNodePicks = 32;

}  // namespace

void ServerScript::FindParts() {
  if (!Ai) Ai = gameObject().GetComponent<platform::NavAgent>();
  if (!animator) animator = gameObject().GetComponentInChildren<platform::Animator>(true);
}

void ServerScript::SetAnim(int value) {
  if (animator) animator->SetInteger(kAnimParam, value);
}

void ServerScript::Start() {
  FindParts();
  state = State::Wander;
  if (Ai) Ai->SetDestination(WalkAround());
  ServerManger::Insetance()->AddServer(&gameObject());
}

// A waiter wanders the room's floor, never out through the door onto the sidewalk, where
// it would only stand in the way of the customers coming and going.
bool ServerScript::Wanders(const platform::NavNode& node) { return node.walkable && !node.passage; }

glm::vec3 ServerScript::WalkAround() const {
  const platform::NavMesh& mesh = platform::NavMesh::Of(world());
  platform::Random& random = world().random();
  const std::vector<platform::NavNode> nodes = mesh.Nodes();
  const glm::vec3 here = transform().position();
  auto near = [&](const glm::vec3& p) { return std::hypot(p.x - here.x, p.z - here.z) <= kWanderReach; };
  if (!nodes.empty()) {
    const int count = static_cast<int>(nodes.size());
    for (int pick = 0; pick < kMaxNodePicks; ++pick) {
      const platform::NavNode& node = nodes[static_cast<size_t>(random.Range(0, count))];
      if (!Wanders(node)) continue;
      const glm::vec3 p = mesh.RandomPointOnNode(node);
      if (near(p)) return p;
    }
    // Luck ran out: the wander nodes whose middle is near, or failing those any of them.
    std::vector<const platform::NavNode*> walkable, nearby;
    for (const platform::NavNode& node : nodes)
      if (Wanders(node)) {
        walkable.push_back(&node);
        if (near(node.Center())) nearby.push_back(&node);
      }
    const std::vector<const platform::NavNode*>& from = nearby.empty() ? walkable : nearby;
    if (!from.empty())
      return mesh.RandomPointOnNode(*from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))]);
  }
  // No walkable floor at all: stay put rather than walk off into nothing.
  return here;
}

void ServerScript::FixedUpdate() {
  if (!Ai || Ai->pathPending() || !Ai->reachedDestination()) return;
  switch (state) {
    case State::Fetch: ArriveAtCounter(); break;
    case State::Carry: ArriveAtTable(); break;
    case State::Wander: ArriveAtWanderPoint(); break;
    case State::GoRest: ArriveAtRestPoint(); break;
    case State::GoClean: ArriveAtCleaningSpot(); break;
    case State::Rest:   // ends by ExitRest
    case State::Clean:  // ends by CleanUp
      break;
  }
}

// --- tasks from the dispatcher ------------------------------------------------------------

void ServerScript::TakeCake(platform::SceneObject* obj, platform::SceneObject* table) {
  FindParts();
  const CakeAnchor* slot = obj ? obj->GetComponent<CakeAnchor>() : nullptr;
  anchor = obj;
  cake = slot ? slot->Cake.get() : nullptr;
  this->table = table;
  if (!cake || !table || !Ai) {
    GiveUpTask();
    return;
  }
  Ai->SetDestination(obj->transform().position());
  Ai->isStopped = false;
  state = State::Fetch;
  Ai->maxSpeed = kFetchSpeed;
  Ai->endReachedDistance = kFetchReach;
  SetAnim(kWalk);
}

void ServerScript::CleanTable(platform::SceneObject* pos, platform::SceneObject* Table) {
  FindParts();
  CleanPos = pos;
  table = Table;
  if (!pos || !Table || !Ai) {
    GiveUpTask();
    return;
  }
  state = State::GoClean;
  Ai->isStopped = false;
  Ai->endReachedDistance = kTableReach;
  Ai->SetDestination(pos->transform().position());
  SetAnim(kWalk);
}

// --- arrivals -----------------------------------------------------------------------------

void ServerScript::ArriveAtCounter() {
  CakeAnchor* slot = anchor ? anchor->GetComponent<CakeAnchor>() : nullptr;
  DinnerTable* target = table ? table->GetComponent<DinnerTable>() : nullptr;
  // The cake must still be the slot's: taken by hand or gone, there is nothing to carry.
  if (!slot || !cake || slot->Cake != cake || !target || !target->Cleanpos) {
    if (slot && slot->Cake == cake) slot->locked = false;  // another waiter may fetch it
    cake = nullptr;
    GiveUpTask();
    return;
  }
  slot->UpdateState();
  cake->transform().SetParent(&transform(), true);
  if (Cakepos) {
    cake->transform().SetLocalPosition(Cakepos->transform().localPosition());
    cake->transform().SetLocalScale(Cakepos->transform().localScale());
  }
  Ai->SetDestination(target->Cleanpos->transform().position());
  state = State::Carry;
  Ai->endReachedDistance = kTableReach;
  SetAnim(kWalkWithCake);
}

void ServerScript::ArriveAtTable() {
  DinnerTable* target = table ? table->GetComponent<DinnerTable>() : nullptr;
  if (!target || !cake) {
    // No table to hand it to: the cake on the tray has nowhere to go.
    if (cake) world().Destroy(cake.get());
    cake = nullptr;
    GiveUpTask();
    return;
  }
  // Free before it walks away: the next tick may already give it a task.
  ServerManger::Insetance()->AddServer(&gameObject());
  cake->transform().SetParent(nullptr, true);
  target->Addcake(cake.get());
  GameStats::Of(world()).served_by_waiter++;
  cake = nullptr;
  SetAnim(kWalk);
  Ai->SetDestination(WalkAround());
  state = State::Wander;
  Ai->maxSpeed = kAfterDeliverySpeed;
}

void ServerScript::ArriveAtWanderPoint() {
  if (world().random().Range(0.0f, 1.0f) > 1.0f - kRestChance) {
    StayRestpos();
  } else {
    Ai->SetDestination(WalkAround());
  }
}

void ServerScript::ArriveAtRestPoint() {
  Ai->isStopped = true;
  state = State::Rest;
  SetAnim(world().random().Range(kRestA, kRestB + 1));
  Invoke(&ServerScript::ExitRest, "ExitRest", kRestTime);
}

void ServerScript::ArriveAtCleaningSpot() {
  if (!table || !table->GetComponent<DinnerTable>()) {
    GiveUpTask();
    return;
  }
  Ai->isStopped = true;
  state = State::Clean;
  SetAnim(kSweep);
  if (Besom) Besom->SetActive(true);
  Invoke(&ServerScript::CleanUp, "CleanUp", kCleanTime);
  Ai->updateRotation = false;
  if (CleanPos) transform().SetEulerAngles(CleanPos->transform().eulerAngles());
  Invoke(&ServerScript::PlayCleanSound, "PlayCleanSound", kCleanSoundDelay);
}

// --- free time ----------------------------------------------------------------------------

void ServerScript::StayRestpos() {
  Ai->SetDestination(ServerManger::Insetance()->GetRestPos());
  state = State::GoRest;
}

void ServerScript::ExitRest() {
  if (state != State::Rest) return;  // given a task meanwhile
  Ai->isStopped = false;
  Ai->SetDestination(WalkAround());
  state = State::Wander;
  SetAnim(kWalk);
}

void ServerScript::PlayCleanSound() {
  const GameManager* manager = GameManager::manger();
  const glm::vec3 camera = manager ? manager->CameraPos() : glm::vec3(0.0f);
  Sound = SoundEffectControl::Instance()->PlayLoopSound(kCleanSound, camera, kCleanSoundVolume);
}

void ServerScript::CleanUp() {
  StopSweeping();
  state = State::Wander;
  SetAnim(kWalk);
  if (DinnerTable* target = table ? table->GetComponent<DinnerTable>() : nullptr) target->CleanUp();
  table = nullptr;
  ServerManger::Insetance()->AddServer(&gameObject());
}

void ServerScript::StopSweeping() {
  // Making the sound object inactive is what ends its loop.
  if (Sound) Sound->SetActive(false);
  Sound = nullptr;
  Ai->isStopped = false;
  Ai->SetDestination(WalkAround());
  Ai->updateRotation = true;
  if (Besom) Besom->SetActive(false);
}

void ServerScript::GiveUpTask() {
  // The slot, cake or table of the task is gone: free again, off wandering.
  CancelInvoke("CleanUp");
  CancelInvoke("PlayCleanSound");
  if (Ai) StopSweeping();
  anchor = nullptr;
  table = nullptr;
  state = State::Wander;
  SetAnim(kWalk);
  ServerManger::Insetance()->AddServer(&gameObject());
}

void ServerScript::DumpState(nlohmann::json& out) const {
  out = {{"state", static_cast<int>(state)},
         {"destination", nullptr},
         {"cake", platform::DumpName(cake.get())},
         {"table", platform::DumpName(table.get())},
         {"anchor", platform::DumpName(anchor.get())}};
  if (Ai && Ai->hasDestination()) out["destination"] = platform::DumpPoint(Ai->destination());
}
