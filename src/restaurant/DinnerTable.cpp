#include "restaurant/DinnerTable.h"

#include "audio/SoundEffectControl.h"
#include "cakes/Animation_Base.h"
#include "cakes/ItemManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "game/Guide.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ChairScript.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/MoneyScript.h"
#include "restaurant/ServerManger.h"

#include "platform/app/StateDump.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

constexpr int kSeatedAnimState = 3;  // the animation "State" of a customer in its seat
constexpr float kDegenerateArc = 0.00001f;  // start and target closer than this: no arc to fly

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

platform::Animator* AnimatorOf(platform::SceneObject& customer) {
  return customer.GetComponentInChildren<platform::Animator>(true);
}

}  // namespace

void DinnerTable::Start() {
  // Walkers go around the table from now on; a room without a mesh yet has nothing to cut.
  platform::NavMesh::Of(world()).AddBoxObstacle(FootprintBox());
  Customers.clear();
  Moneys.clear();
  NeedClean = false;
  Invoke(&DinnerTable::Addcustomer, "Addcustomer", kFirstCallDelay);
}

platform::NavBox DinnerTable::FootprintBox() const {
  // Only the table's own footprint: the whole region it re-tests would block the aisles
  // between tables, while the tile cache needs nothing more than where the table stands.
  const glm::vec3 feet = transform().position();
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const platform::BoxCollider* box : gameObject().GetComponentsInChildren<platform::BoxCollider>(true)) {
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 p = box->transform().TransformPoint(box->center + sign * box->size);
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  platform::NavBox nav;
  if (low.x > high.x) {
    nav.center = feet + glm::vec3(0.0f, kFallbackFootprintHalf.y, 0.0f);
    nav.halfExtents = kFallbackFootprintHalf;
    return nav;
  }
  // A table top is higher than a walker's step: the box reaches down to the floor the table stands on.
  low.y = std::min(low.y, feet.y);
  nav.center = 0.5f * (low + high);
  nav.halfExtents = glm::clamp(0.5f * (high - low), glm::vec3(std::numeric_limits<float>::min()), kNavBoxHalf);
  return nav;
}

DinnerTable::State DinnerTable::state() const {
  if (Cake) return State::Eating;
  if (NeedClean) return State::WaitingForClean;
  if (Lock) return State::CakeOnWay;
  if (!Customers.empty()) return State::WaitingForCake;
  return State::Calling;
}

void DinnerTable::FixedUpdate() {
  switch (state()) {
    case State::Eating: UpdateEating(); break;
    case State::Calling:
    case State::WaitingForCake:
    case State::CakeOnWay:
    case State::WaitingForClean: break;  // the routines, the walkers and the taps move these on
  }
}

// ---- calling customers ---------------------------------------------------------------

void DinnerTable::Addcustomer() { StartCalling(); }

void DinnerTable::OnDisable() {
  // Only an object switched off stops its routines; a disabled component's pass runs on.
  if (!gameObject().activeInHierarchy()) calling_ = false;
}

void DinnerTable::StartCalling() {
  if (calling_) return;
  calling_ = true;
  StartCoroutine(IAddCustomer_Auto());
}

platform::Routine DinnerTable::IAddCustomer_Auto() {
  const int seats = static_cast<int>(Anchors_Custome.size());
  // Late arrivals may have counted the pass past the last seat: no customer is taken for a seat that is not there.
  if (AddNumber < seats) {
    if (platform::SceneObject* customer = ServerManger::Insetance()->AddCustomer()) {
      if (CustomerAi* ai = customer->GetComponent<CustomerAi>())
        ai->MoveToTable(Anchors_Custome[static_cast<size_t>(AddNumber)].get(), &gameObject());
      ++AddNumber;
    }
    co_await platform::Wait(kCallPeriod);
  }
  if (AddNumber < seats) {
    StartCoroutine(IAddCustomer_Auto());
  } else {
    AddNumber = 0;
    calling_ = false;
  }
}

void DinnerTable::AddCustomer(platform::SceneObject* customer) {
  if (!customer) return;
  Customers.emplace_back(customer);
  if (Customers.size() == 1 && !NeedClean) {
    ServerManger::Insetance()->Addtable(&gameObject());  // the table now waits for a cake
  } else if (NeedClean) {
    // Seated during the wait for the broom: the table asks for a cake when it is clean,
    // and the next seating pass begins after this seat.
    HasPeople = true;
    ++AddNumber;
  }
  if (Cake)
    if (platform::Animator* animator = AnimatorOf(*customer)) {
      animator->SetInteger("State", kSeatedAnimState);
      animator->SetFloat("Blend", 0.0f);
      animator->SetBool("Eat", true);
    }
}

// ---- the meal ------------------------------------------------------------------------

void DinnerTable::Addcake(platform::SceneObject* cake) {
  if (!cake) return;
  Cake = cake;
  if (Anchor_Cake) cake->transform().SetPosition(Anchor_Cake->transform().position());
  for (const auto& flower : Flower) SetShown(flower, false);
  for (const auto& customer : Customers)
    if (customer)
      if (platform::Animator* animator = AnimatorOf(*customer)) animator->SetBool("Eat", true);
}

void DinnerTable::UpdateEating() {
  if (!Cake || Customers.empty()) return;
  SoundEffectControl* sounds = SoundEffectControl::Instance();
  if (time == 0.0f) sounds->Last = &gameObject();  // the newest meal is the one whose end stops the noise
  sounds->PlayEatSound();

  // 60 customer-seconds per meal: shared by whoever sits, so a newcomer speeds it up from now on.
  time += world().deltaTime() * static_cast<float>(Customers.size());
  if (time < GameData::Time_Eat) return;
  EndMeal();
}

void DinnerTable::EndMeal() {
  time = 0.0f;
  for (const auto& customer : Customers)
    if (customer)
      if (CustomerAi* ai = customer->GetComponent<CustomerAi>()) ai->FinishEat(sofa);
  Customers.clear();

  // The money is worth the eaten cake: read before the cake goes.
  if (const Animation_Base* animation = Cake->GetComponentInChildren<Animation_Base>(true))
    Moneyindex = animation->MoneyIndex;
  world().Destroy(Cake.get());
  Cake = nullptr;

  SetShown(Food_Left, true);
  ServerManger::Insetance()->AddTable_Needclean(&gameObject());
  UpsetChairPos();
  NeedClean = true;
  SoundEffectControl::Instance()->StopEatVoice(&gameObject());
  GameStats::Current().meals++;
  DropMoney();
}

void DinnerTable::DropMoney() {
  platform::SceneObject* money = ItemManager::Instance()->GetMoney();
  if (!money) return;
  money->SetActive(true);
  const glm::vec3 marker = Money ? Money->transform().position() : transform().position();
  // The first drop lies on the marker; more while it is uncollected scatter around it.
  glm::vec3 place = marker;
  if (!Moneys.empty()) {
    const glm::vec3 r = world().random().InsideUnitSphere();
    place += glm::vec3(r.x * kMoneyScatter, 0.0f, r.z * kMoneyScatter);
    glm::vec2 low, high;
    MoneyArea(&low, &high);
    place.x = std::clamp(place.x, low.x, high.x);
    place.z = std::clamp(place.z, low.y, high.y);
  }
  money->transform().SetPosition(place);
  Moneys.emplace_back(money);
  GameStats::Current().money_dropped++;
  if (MoneyScript* script = money->GetComponent<MoneyScript>()) script->Init(Moneyindex, &gameObject());
}

void DinnerTable::MoneyArea(glm::vec2* low, glm::vec2* high) const {
  const platform::NavBox top = FootprintBox();
  const glm::vec2 centre(top.center.x, top.center.z);
  // A top narrower than two insets keeps its middle line.
  const glm::vec2 half = glm::max(glm::vec2(top.halfExtents.x, top.halfExtents.z) - kMoneyInset, glm::vec2(0.0f));
  *low = centre - half;
  *high = centre + half;
}

// ---- cleaning --------------------------------------------------------------------------

void DinnerTable::UpsetChairPos() {
  for (const auto& chair : Chair)
    if (chair)
      if (ChairScript* script = chair->GetComponent<ChairScript>()) script->UpSet();
}

void DinnerTable::RecoverChair() {
  for (const auto& chair : Chair)
    if (chair)
      if (ChairScript* script = chair->GetComponent<ChairScript>()) script->Return();
}

void DinnerTable::CleanUp() {
  SetShown(Food_Left, false);
  for (const auto& flower : Flower) SetShown(flower, false);
  RecoverChair();
  if (HasPeople) {
    HasPeople = false;
    ServerManger::Insetance()->Addtable(&gameObject());  // customers already sit here: a cake at once
  }
  NeedClean = false;
  Lock = false;
  StartCalling();
  if (GameManager* manager = GameManager::manger()) manager->AddWaitMadeCake();
}

void DinnerTable::RemoveMoney(platform::SceneObject* obj) {
  if (!obj) return;
  const auto it = std::find(Moneys.begin(), Moneys.end(), obj);
  if (it != Moneys.end()) Moneys.erase(it);
}

void DinnerTable::UpdataNumber() { ++AddNumber; }

// ---- hand delivery -------------------------------------------------------------------

void DinnerTable::OnTap() {
  if (platform::Input::Of(world()).IsTapOverControl()) return;
  if (Cake || Lock || Customers.empty()) return;
  ServerManger* manager = ServerManger::Insetance();
  if (!manager->CurrCake) return;
  CakeAnchor* slot = manager->CurrCake->GetComponent<CakeAnchor>();
  if (!slot || slot->locked || !slot->Cake) return;

  platform::SceneObject* cake = slot->Cake.get();
  manager->RemoveTable(&gameObject());
  cake->transform().SetLocalScale(glm::vec3(kHandScale));
  Lock = true;

  const glm::vec3 target = Anchor_Cake ? Anchor_Cake->transform().position() : transform().position();
  const auto path = GetPath(cake->transform().position(), target);
  // The flight dies with its cake; a table gone or switched off meanwhile takes nothing.
  platform::Ref<DinnerTable> table(this);
  platform::Ref<platform::SceneObject> flying(cake);
  platform::tween::Path(cake->transform(), path, kHandFlight, kPathResolution)
      .SetEase(platform::Ease::Linear)
      .OnComplete([table, flying] {
        GameStats::Current().hand_landed++;
        if (table && flying && table->isActiveAndEnabled()) table->Addcake(flying.get());
      });

  slot->UpdateState();  // the slot is free for the next cake at once
  GameStats::Current().served_by_hand++;
  if (GameData::GuideStep() == kGuideStepOfHandDelivery) Guide::Instance()->FinishStep5();
}

std::array<glm::vec3, DinnerTable::kPathPoints> DinnerTable::GetPath(const glm::vec3& start, const glm::vec3& target) {
  const glm::vec3 c = (start + target) * 0.5f;
  const float a = glm::distance(start, c);
  const glm::vec3 d = a <= kDegenerateArc ? glm::vec3(0.0f) : (start - c) / a;
  glm::vec3 axis = glm::cross(d, glm::vec3(0.0f, 1.0f, 0.0f));
  // Straight above one another, any level axis turns the arc; on one point there is no arc at all.
  if (glm::length(axis) <= kDegenerateArc) axis = glm::vec3(1.0f, 0.0f, 0.0f);
  axis = glm::normalize(axis);

  std::array<glm::vec3, kPathPoints> points;
  for (int k = 1; k <= kPathPoints; ++k)
    points[static_cast<size_t>(k - 1)] =
        c + a * (platform::AngleAxis(kPathStepDegrees * static_cast<float>(k), axis) * d);
  points.back() = target;  // the flight ends exactly on the cake spot, whatever the rounding
  return points;
}

void DinnerTable::DumpState(nlohmann::json& out) const {
  out = {{"state", static_cast<int>(state())},
         {"Customers", platform::DumpNames(Customers)},
         {"Cake", platform::DumpName(Cake.get())},
         {"Lock", Lock},
         {"NeedClean", NeedClean},
         {"HasPeople", HasPeople},
         {"AddNumber", AddNumber},
         {"time", time},
         {"Moneys", platform::DumpNames(Moneys)}};
}
