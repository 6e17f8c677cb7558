#include "restaurant/MoneyEffectFactory.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "restaurant/MoneyRewardEffect.h"

namespace {
// The coin effect's template, looked up once per world and kept for the rest of the run.
struct CoinTemplate {
  platform::Template cached;
};
}  // namespace

MoneyRewardEffect* MoneyEffectFactory::GetCoinRewardEffect(platform::Transform* parent) {
  platform::World& world = parent ? parent->gameObject().world() : platform::World::Current();
  platform::Template& cached = world.Static<CoinTemplate>().cached;
  if (!cached.valid()) cached = world.LoadTemplate(kTemplatePath);
  if (!cached.valid()) return nullptr;
  platform::SceneObject* object = world.Instantiate(cached, parent ? &parent->gameObject() : nullptr);
  if (!object) return nullptr;
  auto* effect = object->GetComponent<MoneyRewardEffect>();
  if (!effect) world.Destroy(object);  // a template without the effect shows no stray coin
  return effect;
}
