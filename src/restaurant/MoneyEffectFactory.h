#pragma once
// MoneyEffectFactory: makes coin effects from the template registered as
// "UIPrefabs/CoinRewardEffect", loaded once per world.
namespace platform {
class Transform;
}
class MoneyRewardEffect;

struct MoneyEffectFactory {
  static constexpr const char* kTemplatePath = "UIPrefabs/CoinRewardEffect";

  // A new coin effect under `parent` (null: none without the template).
  static MoneyRewardEffect* GetCoinRewardEffect(platform::Transform* parent);
};
