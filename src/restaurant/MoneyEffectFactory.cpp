#include "restaurant/MoneyEffectFactory.h"

MoneyRewardEffect* MoneyEffectFactory::GetCoinRewardEffect(platform::Transform*) { return nullptr; }
