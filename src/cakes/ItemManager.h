#pragma once
// ItemManager: the owner of the two object pools of the game, the icing drops
// that the cream nozzle leaves on a cake and the money objects that dining
// tables drop. Pooled objects are children of the manager's object; one is free
// while it is inactive in the hierarchy. Users activate what they are handed and
// return it by making it inactive; the pools never shrink.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/World.h"

#include <cstddef>
#include <vector>

namespace platform {
class SceneObject;
}

class ItemManager : public platform::SingleInstance<ItemManager> {
 public:
  static constexpr int kIcingPoolSize = 800;  // one drop per fixed step of piping, filled at start
  static constexpr int kMoneyPoolSize = 50;

  using Pool = std::vector<platform::Ref<platform::SceneObject>>;

  // The manager of the current world; one is made (with no templates) when there is none.
  static ItemManager* Instance();

  const char* ClassName() const override { return "ItemManager"; }
  void DumpState(nlohmann::json& out) const override;

  // A free icing drop, inactive, where and as it was last left; the pool grows when all are in use.
  platform::SceneObject* GetIcing();
  // A free money object, inactive, where it was last left; the pool grows when all are in use.
  platform::SceneObject* GetMoney();

  platform::Template IcingPrefab;  // the icing drop: a small object with a mesh renderer; set in the scene
  platform::Template MoneyPrefab;  // the collectable money object of the dining room; set in the scene

  // Read-only views of the pools and of where their next searches begin.
  const Pool& icingPool() const { return IcingGroup; }
  const Pool& moneyPool() const { return MoneyGroup; }
  int icingIndex() const { return Currindex_Icing; }
  int moneyIndex() const { return Currindex_Money; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A copy of `prefab` under the manager, inactive (a bare object when there is no such template).
  platform::SceneObject* MakePooled(const platform::Template& prefab, bool atOrigin);
  void Fill(Pool& pool, const platform::Template& prefab, int count, bool atOrigin);
  // The circular search that starts at `index`; grows the pool when every object is in use.
  platform::SceneObject* Take(Pool& pool, int& index, const platform::Template& prefab);

  Pool IcingGroup;
  Pool MoneyGroup;
  int Currindex_Icing = 0;
  int Currindex_Money = 0;
};
