/*
 * Sells waiters one at a time, with the hired count in GameData as the state that the rest
 * follows. UpdateText turns the count into the next price or hides the marker at the cap, a tap
 * pays and raises it, and Add recreates that many waiters after a start. Hire touches neither
 * money nor count, so buying and restoring can share it.
 */
#include "restaurant/AddServer.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "game/Guide.h"
#include "game/PriceLabel.h"
#include "platform/input/Input.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "restaurant/ServerManger.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr const char* kPricePrefix = "$ ";
// The free first waiter waits for the tutorial's waiter step.
constexpr int kGuideStepOfFirstHire = 5;

}  // namespace

void AddServer::Start() {
  UpdateText();
  // A marker hidden by the tenth hire still brings the hired waiters back.
  Invoke(&AddServer::Add, "Add", kRestoreDelay);
}

void AddServer::UpdateText() {
  const int hired = GameData::AddServerNumber();
  if (hired >= GameData::kMostServers) {
    gameObject().SetActive(false);
    return;
  }
  // The count doubles as the index of the next price: with 3 hired, entry 3 prices the fourth
  // waiter. The cap check above keeps it below kMostServers.
  NeedMoney = static_cast<float>(GameData::ServerUnlock_NeedMoney[static_cast<size_t>(hired)]);
  if (text) text->text = PriceLabel(NeedMoney, kPricePrefix);
}

platform::SceneObject* AddServer::Hire() {
  platform::SceneObject* waiter = ServerPrefab.valid() ? world().Instantiate(ServerPrefab) : nullptr;
  if (waiter && Anchor) {
    waiter->transform().SetEulerAngles(Anchor->transform().eulerAngles());
    waiter->transform().SetPosition(Anchor->transform().position());
  }
  return waiter;
}

void AddServer::Add() {
  const glm::vec3 spawn = Anchor ? Anchor->transform().position() : transform().position();
  for (int i = 0, hired = GameData::AddServerNumber(); i < hired; ++i) {
    platform::SceneObject* waiter = Hire();
    if (!waiter) continue;
    const glm::vec3 r = world().random().InsideUnitSphere();
    // Replaces the exact spot Hire chose, so restored waiters don't all stand on one point. Height
    // stays the spawn's; an r.x of 0.5 shifts x by 0.2.
    waiter->transform().SetPosition(spawn + glm::vec3(r.x * kRestoreScatter, 0.0f, r.z * kRestoreScatter));
  }
}

void AddServer::OnTap() {
  const int hired = GameData::AddServerNumber();
  const float money = GameData::PlayerMoney();
  if (money < NeedMoney) return;
  // Holds back the first hire only; later ones ignore the tutorial step.
  if (hired == 0 && GameData::GuideStep() < kGuideStepOfFirstHire) return;

  GameData::PlayerMoney(money - NeedMoney);
  GameData::AddServerNumber(hired + 1);
  GameStats::Current().purchases++;

  // A finger gets the puff of smoke, a mouse click the sparkle.
  const ServerManger* service = ServerManger::Insetance();
  const bool touch = platform::Input::Of(world()).touchCount() > 0;
  const platform::Template& effect = touch ? service->Smoke : service->Buff;
  if (effect.valid()) world().Instantiate(effect, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // Must follow the raised count, or the label would keep the price just paid.
  UpdateText();
  Hire();
  if (GameData::GuideStep() == kGuideStepOfFirstHire) Guide::Instance()->FinishStep6();
}

void AddServer::DumpState(nlohmann::json& out) const {
  out = {{"NeedMoney", NeedMoney}, {"hired", GameData::AddServerNumber()}};
}
