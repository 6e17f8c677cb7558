#include "restaurant/CustomerAi.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"

#include "platform/anim/Animator.h"
#include "platform/app/StateDump.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int kIdlePoses = 5;        // "Blend" while queuing: 0..4
constexpr int kSeatedPoses = 6;      // "Blend" when sitting down: 0..5
constexpr int kFlourishes = 11;      // "IdleState": 0..10
constexpr float kDetourDraw = 2.0f;  // a draw in [0, this] above half of it takes the detour

}  // namespace

void CustomerAi::FindParts() {
  if (!Ai) Ai = gameObject().GetComponent<platform::NavAgent>();
  if (!animator) animator = gameObject().GetComponentInChildren<platform::Animator>(true);
}

void CustomerAi::Start() {
  FindParts();
  idlestate = static_cast<float>(world().random().Range(0, kIdlePoses));
}

void CustomerAi::FixedUpdate() {
  if (!Ai || Ai->pathPending() || !Ai->reachedDestination()) return;
  switch (state) {
    case State::Queue: StandInQueue(); break;
    case State::ToSeat: ArriveAtSeat(); break;
    case State::ToVisit: ArriveAtVisitSpot(); break;
    case State::Leave: ArriveAtStreet(); break;
    case State::Seated:  // until the table ends the meal
    case State::Visit:   // until ITimer sends it on
      break;
  }
}

// --- each state on arrival --------------------------------------------------------------

void CustomerAi::StandInQueue() {
  // Standing still costs the crowd nothing; the queue moving up switches it on again.
  Ai->canMove = false;
  if (animator) {
    animator->SetInteger("State", kStand);
    animator->SetFloat("Blend", idlestate);
  }
  time += world().deltaTime();
  PlayIdleAnimation();
}

void CustomerAi::ArriveAtSeat() {
  Ai->canMove = false;
  DinnerTable* table = Table ? Table->GetComponent<DinnerTable>() : nullptr;
  if (!Target || !table) {
    // The seat went away on the way (the table is gone): nothing to sit at, so home.
    FinishEat(false);
    return;
  }
  transform().SetPosition(Target->transform().position());
  transform().SetEulerAngles(Target->transform().eulerAngles());
  state = State::Seated;
  if (animator) {
    animator->SetInteger("State", kSit);
    animator->SetFloat("Blend", static_cast<float>(world().random().Range(0, kSeatedPoses)));
  }
  table->AddCustomer(&gameObject());
}

void CustomerAi::ArriveAtVisitSpot() {
  StartCoroutine(ITimer());
  state = State::Visit;
  Ai->isStopped = true;
  if (animator) {
    animator->SetInteger("State", kStand);
    animator->SetBool("Animation", true);
    animator->SetFloat("IdleState", static_cast<float>(world().random().Range(0, kFlourishes)));
  }
}

void CustomerAi::ArriveAtStreet() {
  // Several fixed steps can run in one frame before the object goes: count the leave once.
  if (left_) return;
  left_ = true;
  GameStats::Of(world()).customers_left++;
  world().Destroy(&gameObject());
}

// --- calls from the table and the queue ---------------------------------------------------

platform::Routine CustomerAi::ITimer() {
  co_await platform::Wait(GameData::Customer_WaitTime);
  if (Target) Ai->SetDestination(Target->transform().position());
  Ai->isStopped = false;
  state = State::ToSeat;
  if (animator) animator->SetInteger("State", kWalk);
}

void CustomerAi::PlayIdleAnimation() {
  if (!animator) return;
  if (time >= kFlourishPeriod) {
    time = 0.0f;
    animator->SetFloat("IdleState", static_cast<float>(world().random().Range(0, kFlourishes)));
    animator->SetBool("Animation", true);
  } else {
    animator->SetBool("Animation", false);
  }
}

void CustomerAi::MoveToTable(platform::SceneObject* anchor, platform::SceneObject* table) {
  // A table can call a customer made this very frame, before its Start.
  FindParts();
  if (!Ai) return;
  Ai->canMove = true;
  Ai->endReachedDistance = kSeatReach;
  if (animator) animator->SetInteger("State", kWalk);

  Target = anchor;
  Table = table;
  const float r = world().random().Range(0.0f, kDetourDraw);
  ChangeState = r > kDetourDraw / 2.0f;

  if (ChangeState) {
    Ai->SetDestination(ServerManger::Insetance()->GetVisitPos());
    state = State::ToVisit;
  } else {
    Ai->SetDestination(anchor ? anchor->transform().position() : transform().position());
    state = State::ToSeat;
  }
}

void CustomerAi::MoveToWait() {
  FindParts();
  if (animator) {
    animator->SetInteger("State", kWalk);
    animator->SetBool("Animation", false);
  }
  time = 0.0f;
}

void CustomerAi::FinishEat(bool forward) {
  const float step = forward ? kStepForward : -kStepBack;
  transform().SetPosition(transform().position() + transform().forward() * step);
  if (!Ai) return;
  Ai->canMove = true;
  Ai->SetDestination(ServerManger::Insetance()->GetBeginpos());
  if (animator) {
    animator->SetInteger("State", kWalk);
    animator->SetBool("Eat", false);
  }
  state = State::Leave;
}

void CustomerAi::DumpState(nlohmann::json& out) const {
  out = {{"state", static_cast<int>(state)},
         {"destination", nullptr},
         {"Table", platform::DumpName(Table.get())},
         {"Target", platform::DumpName(Target.get())},
         {"ChangeState", ChangeState}};
  if (Ai && Ai->hasDestination()) out["destination"] = platform::DumpPoint(Ai->destination());
}
