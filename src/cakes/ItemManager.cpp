#include "cakes/ItemManager.h"

#include "platform/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr const char* kBareName = "PooledItem";

nlohmann::json PoolState(const ItemManager::Pool& pool) {
  const auto inUse = std::count_if(pool.begin(), pool.end(),
                                   [](const auto& o) { return o && o->activeInHierarchy(); });
  return {{"size", pool.size()}, {"in_use", inUse}};
}

}  // namespace

ItemManager* ItemManager::Instance() { return InstanceOrBare("ItemManager"); }

void ItemManager::Awake() { ClaimInstance(); }

void ItemManager::Start() {
  if (!IsInstance()) return;  // a duplicate on its way out fills nothing
  // Filled once, so that piping one drop per fixed step makes no objects during play.
  Fill(IcingGroup, IcingPrefab, kIcingPoolSize, true);
  Fill(MoneyGroup, MoneyPrefab, kMoneyPoolSize, false);
}

void ItemManager::Fill(Pool& pool, const platform::Template& prefab, int count, bool atOrigin) {
  pool.clear();
  for (int i = 0; i < count; ++i)
    pool.emplace_back(MakePooled(prefab, atOrigin));
}

platform::SceneObject* ItemManager::MakePooled(const platform::Template& prefab, bool atOrigin) {
  platform::SceneObject* object = nullptr;
  if (prefab.valid())
    object = atOrigin ? world().Instantiate(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject())
                      : world().Instantiate(prefab, &gameObject());
  // A manager made on demand has no templates: it hands out bare objects, so no request is refused.
  if (!object) object = world().CreateObject(prefab.valid() ? prefab.name : kBareName, &gameObject());
  object->SetActive(false);
  return object;
}

platform::SceneObject* ItemManager::GetIcing() { return Take(IcingGroup, Currindex_Icing, IcingPrefab); }

platform::SceneObject* ItemManager::GetMoney() { return Take(MoneyGroup, Currindex_Money, MoneyPrefab); }

platform::SceneObject* ItemManager::Take(Pool& pool, int& index, const platform::Template& prefab) {
  // The search starts just after the last hand-out, where the objects handed out longest ago lie.
  const int n = static_cast<int>(pool.size());
  for (int i = 0; i < n; ++i) {
    const int k = (i + index) % n;
    platform::SceneObject* object = pool[static_cast<size_t>(k)].get();
    if (object && !object->activeInHierarchy()) {
      index = (k + 1) % n;
      return object;
    }
  }
  // Every object is in use: grow by one; the search index stays where it was.
  platform::SceneObject* object = MakePooled(prefab, false);
  pool.emplace_back(object);
  return object;
}

void ItemManager::DumpState(nlohmann::json& out) const {
  out = {{"IcingGroup", PoolState(IcingGroup)},
         {"MoneyGroup", PoolState(MoneyGroup)},
         {"Currindex_Icing", Currindex_Icing},
         {"Currindex_Money", Currindex_Money}};
}
