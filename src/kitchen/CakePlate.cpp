#include "kitchen/CakePlate.h"

#include "cakes/Animation_Base.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "game/Guide.h"
#include "platform/app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

namespace {
// The tutorial steps a station moves on.
constexpr int kGuideStepOfFirstCake = 0;   // starting a cake ends step 1
constexpr int kGuideStepOfFirstReady = 1;  // the countdown end starts step 2, sending the cake ends it

void Show(const platform::Ref<platform::SceneObject>& object, bool show) {
  if (object) object->SetActive(show);
}

bool Shown(const platform::Ref<platform::SceneObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

void CakePlate::DumpState(nlohmann::json& out) const {
  nlohmann::json cake = nullptr;
  nlohmann::json kind = nullptr;
  nlohmann::json making = nullptr;
  if (CurrCake) {
    cake = CurrCake->PathName();
    if (const auto* animation = CurrCake->GetComponentInChildren<Animation_Base>(true)) {
      kind = animation->MoneyIndex;
      making = {{"class", animation->ClassName()},
                {"step", animation->SequenceStep()},
                {"drops", animation->IcingDrops()},
                {"revealed", platform::DumpRounded(animation->IcingRevealed())}};
    }
  }
  // The ring as it is drawn: its material's angle (none set draws as 0), not the countdown
  // it was worked out from.
  nlohmann::json ringAngle = nullptr;
  if (sprite) {
    const platform::MaterialPtr material = sprite->sharedMaterial();
    ringAngle = platform::DumpRounded(material ? material->GetFloat(kAngleParameter) : 0.0f);
  }
  out = {{"state", static_cast<int>(state)}, {"CurrCake", cake},   {"kind", kind}, {"making", making},
         {"WaitTime", WaitTime},             {"Alltime", Alltime}, {"Special", Special},
         {"ring", {{"angle", ringAngle}, {"shown", Shown(Slider)}}},
         {"sparkle", Shown(Particle)}};
}

void CakePlate::Start() {
  if (Knife) beginpos[0] = Knife->transform().position();
  if (Cream) {
    beginpos[1] = Cream->transform().position();
    angle[0] = Cream->transform().eulerAngles();
  }
  if (Brush) {
    beginpos[2] = Brush->transform().position();
    angle[1] = Brush->transform().eulerAngles();
  }
}

void CakePlate::OnTap() {
  if (platform::Input::Of(world()).IsTapOverControl()) return;
  GameManager* manager = GameManager::manger();
  if (!manager) return;
  switch (state) {
    case kIdle: StartCake(*manager); break;
    case kCooking: break;  // the countdown runs on; a tap cannot hurry it
    case kReady: SendCake(*manager); break;
  }
}

void CakePlate::StartCake(GameManager& manager) {
  CurrCake = manager.StartMakeCake(&gameObject(), Special);
  if (!CurrCake) return;  // an empty line-up, or a special cake refused here
  state = kCooking;
  ++GameStats::Of(world()).cakes_started;
  if (GameData::GuideStep() == kGuideStepOfFirstCake) Guide::Instance()->FinishStep1();
}

void CakePlate::SendCake(GameManager& manager) {
  if (CurrCake)
    if (auto* animation = CurrCake->GetComponentInChildren<Animation_Base>(true))
      animation->MoveToUi(manager.GetShopUiPos());
  ++GameStats::Of(world()).cakes_sent;
  RefreshState();
}

void CakePlate::Timer(float time) {
  Show(Slider, true);
  WaitTime = 0.0f;
  Alltime = time;
  // One countdown at a time: a second landing restarts it rather than doubling its pace.
  CancelInvoke("TimeReduce");
  InvokeRepeating(&CakePlate::TimeReduce, "TimeReduce", 0.0f, kTickPeriod);
}

void CakePlate::TimeReduce() {
  // The frame's time, not the tick period: the ring follows the frames it is drawn in.
  WaitTime += world().deltaTime();
  SetAngle(Alltime > 0.0f ? WaitTime / Alltime * kFullTurn : kFullTurn);
  if (WaitTime < Alltime) return;
  CancelInvoke();
  state = kReady;
  Show(Slider, false);
  Show(Particle, true);
  if (GameData::GuideStep() == kGuideStepOfFirstReady) Guide::Instance()->StartStep2();
}

void CakePlate::RefreshState() {
  CurrCake.reset();
  state = kIdle;
  SetAngle(0.0f);
  Show(Slider, false);
  Show(Particle, false);
  if (GameData::GuideStep() == kGuideStepOfFirstReady) Guide::Instance()->FinishStep2();
}

void CakePlate::UpdateToolState() {
  if (Knife) Knife->transform().SetPosition(beginpos[0]);
  if (Cream) {
    Cream->transform().SetPosition(beginpos[1]);
    Cream->transform().SetEulerAngles(angle[0]);
  }
  if (Brush) {
    Brush->transform().SetPosition(beginpos[2]);
    Brush->transform().SetEulerAngles(angle[1]);
  }
  // The knife keeps the turn the animation left it with.
  Show(Knife, false);
  Show(Cream, false);
  Show(Brush, false);
}

void CakePlate::SetAngle(float degrees) {
  if (sprite) sprite->material().SetFloat(kAngleParameter, degrees);
}
