#include "restaurant/MoneyRewardEffect.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <nlohmann/json.hpp>

namespace {

// A routine resumes a hair before its wake time at worst; a coin that is due within this
// leaves now rather than a frame late.
constexpr double kDueTolerance = 1e-6;

// A copy of the coin `source` (its placement, its picture and those of its children) as
// the last child of `parent`.
void CopyCoin(const platform::SceneObject& source, platform::SceneObject& parent) {
  platform::World& world = parent.world();
  platform::SceneObject* copy = world.CreateObject(source.name(), &parent);
  if (const auto* rect = source.GetComponent<platform::UiRect>()) {
    auto* to = copy->AddComponent<platform::UiRect>();
    to->SetAnchors(rect->anchorMin(), rect->anchorMax());
    to->SetPivot(rect->pivot());
    to->SetSizeDelta(rect->sizeDelta());
  }
  const platform::Transform& from = source.transform();
  copy->transform().SetLocalPosition(from.localPosition());
  copy->transform().SetLocalRotation(from.localRotation());
  copy->transform().SetLocalScale(from.localScale());
  if (const auto* image = source.GetComponent<platform::Image>()) {
    auto* to = copy->AddComponent<platform::Image>();
    to->color = image->color;
    to->raycastTarget = image->raycastTarget;
    to->sprite = image->sprite;
    to->cornerRadius = image->cornerRadius;
    to->type = image->type;
    to->fillMethod = image->fillMethod;
    to->fillAmount = image->fillAmount;
  }
  for (size_t i = 0; i < source.childCount(); ++i) CopyCoin(*source.GetChild(i), *copy);
  copy->SetActive(source.activeSelf());
}

}  // namespace

void MoneyRewardEffect::Init(const glm::vec3& StartWorldPos, const glm::vec3& targetPos, int count,
                             std::function<void()> action) {
  // Held from the start, not only once the last coin leaves: an effect cut short
  // earlier must pay too, or the pick-up (already gone from its table) is lost.
  action_ = std::move(action);
  transform().SetPosition(StartWorldPos);
  if (gameObject().childCount() > 0) {
    const platform::SceneObject& coin = *gameObject().GetChild(0);
    for (int i = 0; i < count; ++i) CopyCoin(coin, gameObject());
  }
  if (!isActiveAndEnabled()) {
    // On a hidden canvas no coin would ever fly.
    Pay();
    world().Destroy(&gameObject());
    return;
  }
  StartCoroutine(Fly(targetPos));
}

platform::Routine MoneyRewardEffect::Fly(glm::vec3 targetPos) {
  // Each coin leaves at its own time from the start, so frames that do not divide the
  // gap delay no coin by more than a frame and the last still lands on time.
  const double start = world().timeExact();
  const size_t coins = gameObject().childCount();
  for (size_t i = 0; i < coins; ++i) {
    const double due = start + kFirstDelay + kCoinGap * static_cast<double>(i);
    if (const double wait = due - world().timeExact(); wait > kDueTolerance)
      co_await platform::Wait(static_cast<float>(wait));
    const platform::Tween flight = platform::tween::Move(gameObject().GetChild(i)->transform(), targetPos, kFlightTime);
    if (i + 1 == coins) flight.OnComplete([this] { Land(); });
  }
  if (coins == 0) Land();
}

void MoneyRewardEffect::Land() {
  Pay();
  world().Destroy(&gameObject());
}

void MoneyRewardEffect::Pay() {
  if (!action_) return;
  // Cleared before the call, so that nothing the payment sets off can pay it again.
  std::function<void()> action = std::move(action_);
  action_ = nullptr;
  action();
}

void MoneyRewardEffect::OnDisable() {
  // Cut short (the view switched away): the player gets the money at once.
  Pay();
  for (size_t i = 0; i < gameObject().childCount(); ++i) platform::tween::Kill(*gameObject().GetChild(i));
  world().Destroy(&gameObject());
}

void MoneyRewardEffect::DumpState(nlohmann::json& out) const {
  out = {{"coins", gameObject().childCount()}, {"paid", !action_}};
}
