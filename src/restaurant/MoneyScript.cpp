#include "restaurant/MoneyScript.h"

#include "audio/SoundEffectControl.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "platform/app/StateDump.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Canvas.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/MoneyEffectFactory.h"
#include "restaurant/MoneyRewardEffect.h"

#include <nlohmann/json.hpp>

namespace {

// The pick-up sound is heard from just in front of the dining-room camera.
constexpr glm::vec3 kPickupSoundOffset{0.0f, 0.0f, 4.0f};
// AllCamera[1] is the dining-room camera, the one the money is seen through.
constexpr size_t kDiningCamera = 1;

// Pays a pick-up of `money` into the save and the level bar.
void Pay(float money) {
  GameData::PlayerMoney(money + GameData::PlayerMoney());
  GameData::AddProgress(money);
  GameStats::Current().money_paid++;
}

}  // namespace

// The same value the line-up plate shows as the cake's price; a kind past the tables pays as kind 0.
float MoneyScript::ValueOf(int index, int level) { return static_cast<float>(GameData::CakeMoney(index, level)); }

void MoneyScript::Init(int index, platform::SceneObject* table) {
  // A pooled object may come back with the bob of its last table still running.
  tween.Kill();
  platform::Transform& t = transform();
  tween = platform::tween::MoveY(t, t.position().y + kBobHeight, kBobPeriod).SetLoops(-1, platform::LoopType::Yoyo);
  Table = table;
  AddMoney = ValueOf(index, GameData::CurrLevel());
}

glm::vec3 MoneyScript::CoinStart(const platform::Transform* canvas) const {
  const glm::vec3 place = transform().position();
  const GameManager* manager = GameManager::manger();
  const platform::SceneObject* eye =
      manager && kDiningCamera < manager->AllCamera.size() ? manager->AllCamera[kDiningCamera].get() : nullptr;
  const platform::Camera* camera = eye ? eye->GetComponent<platform::Camera>() : nullptr;
  const platform::UiRect* rect = canvas ? canvas->gameObject().GetComponent<platform::UiRect>() : nullptr;
  const platform::Canvas* root = rect ? rect->canvas() : nullptr;
  if (!camera || !root) return place;
  const glm::vec3 pixel = camera->WorldToScreenPoint(place, root->screenSize());
  return root->ScreenToWorld(glm::vec2(pixel));
}

void MoneyScript::OnTap() {
  GameStats::Current().money_collected++;

  GameManager* manager = GameManager::manger();
  platform::Transform* canvas = manager ? manager->GetCanvas() : nullptr;
  MoneyRewardEffect* effect = MoneyEffectFactory::GetCoinRewardEffect(canvas);

  const glm::vec3 listener = manager ? manager->CameraPos() : glm::vec3(0.0f);
  SoundEffectControl::Instance()->PlaySound(kPickupSound, listener + kPickupSoundOffset, kPickupVolume);

  // The value is fixed now: by the time the coins land this pooled object may lie on
  // another table with another value.
  const float money = AddMoney;
  if (effect) {
    const glm::vec3 target = manager && manager->MoneyUi ? manager->MoneyUi->transform().position() : glm::vec3(0.0f);
    effect->Init(CoinStart(canvas), target, kCoins, [money] { Pay(money); });
  } else {
    Pay(money);  // no coins to show: the money is not lost for that
  }

  tween.Kill();
  gameObject().SetActive(false);
  if (platform::SceneObject* table = Table.get())
    if (auto* dinner = table->GetComponent<DinnerTable>()) dinner->RemoveMoney(&gameObject());
  platform::Haptics::Of(world()).PulseWarning();
}

void MoneyScript::DumpState(nlohmann::json& out) const {
  out = {{"AddMoney", AddMoney},
         {"Table", platform::DumpName(Table.get())},
         {"bobbing", tween.IsActive()}};
}
