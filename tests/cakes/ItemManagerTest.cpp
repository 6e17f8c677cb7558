// The icing-drop and money pools: filled at start, searched in a circle from just
// after the last hand-out, grown by one when everything is in use.
#include <gtest/gtest.h>

#include "cakes/ItemManager.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// Runs ItemManager in a small world: the fixture registers two templates, attaches the manager and
// runs one frame, so both pools are full before a test body begins. Cases that hold for both pools
// loop over a table of accessors, with a trace that names the pool on failure. The active flag is
// the mark of use throughout: activating an object takes it out of the search, and deactivating it
// gives it back. Since a hand-out stays inactive, a test that wants an object to count as used
// must activate it itself.
constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

class ItemManagerTest : public ::testing::Test {
 protected:
  // The templates and both prefab fields must be in place before the closing frame, because that
  // frame fills the pools from them.
  void SetUp() override {
    world.RegisterTemplate("Icing", [](platform::World& w) {
      platform::SceneObject* drop = w.CreateObject("Icing");
      drop->transform().SetPosition({7.0f, 7.0f, 7.0f});  // the pool puts drops at the origin
      // The material check on a returned drop needs this renderer.
      drop->AddComponent<platform::MeshRenderer>();
      return drop;
    });
    world.RegisterTemplate("Money", [](platform::World& w) {
      platform::SceneObject* money = w.CreateObject("Money");
      // A placement other than zero shows whether the pool leaves money where its template put it.
      money->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
      return money;
    });
    platform::SceneObject* holder = world.CreateObject("Items");
    // Off the origin on purpose: a drop left at local zero under this parent would stand at x = 10
    // and fail the world-origin check.
    holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    manager = holder->AddComponent<ItemManager>();
    manager->IcingPrefab = platform::Template{"Icing"};
    manager->MoneyPrefab = platform::Template{"Money"};
    world.Frame(kFrame);
  }

  platform::World world;
  ItemManager* manager = nullptr;
};

// The two pools, for the cases that hold for both.
struct PoolCase {
  const char* name;
  int size;
  platform::SceneObject* (*get)(ItemManager&);
  // Gives the live pool by reference, so a test that holds on to it sees later growth.
  const ItemManager::Pool& (*pool)(const ItemManager&);
  // The slot where the next search begins, not the one last handed out.
  int (*index)(const ItemManager&);
};
// The lambdas capture nothing, so they convert to plain function pointers. The pool accessors
// spell out their return type because a deduced one would drop the reference.
const PoolCase kPools[] = {
    {"icing", ItemManager::kIcingPoolSize, [](ItemManager& m) { return m.GetIcing(); },
     [](const ItemManager& m) -> const ItemManager::Pool& { return m.icingPool(); },
     [](const ItemManager& m) { return m.icingIndex(); }},
    {"money", ItemManager::kMoneyPoolSize, [](ItemManager& m) { return m.GetMoney(); },
     [](const ItemManager& m) -> const ItemManager::Pool& { return m.moneyPool(); },
     [](const ItemManager& m) { return m.moneyIndex(); }},
};

TEST_F(ItemManagerTest, StartFillsBothPoolsWithInactiveChildren) {
  // Written as numbers rather than the class constants, so that changing a constant shows up here.
  ASSERT_EQ(manager->icingPool().size(), 800u);
  ASSERT_EQ(manager->moneyPool().size(), 50u);
  for (const auto& drop : manager->icingPool()) {
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_EQ(drop->parent(), &manager->gameObject());
    EXPECT_EQ(drop->transform().position(), glm::vec3(0.0f)) << "icing drops start at the world origin";
  }
  for (const auto& money : manager->moneyPool()) {
    EXPECT_FALSE(money->activeSelf());
    EXPECT_EQ(money->parent(), &manager->gameObject());
    EXPECT_EQ(money->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f)) << "the template's own placement";
  }
}

TEST_F(ItemManagerTest, EachSearchStartsJustAfterTheLastHandOut) {
  for (const PoolCase& c : kPools) {
    SCOPED_TRACE(c.name);
    const auto& pool = c.pool(*manager);
    // Handed out but not activated: the next search still starts after it.
    platform::SceneObject* first = c.get(*manager);
    EXPECT_EQ(first, pool[0].get());
    EXPECT_FALSE(first->activeSelf()) << "handed out inactive";
    EXPECT_EQ(c.index(*manager), 1);
    EXPECT_EQ(c.get(*manager), pool[1].get());
    // A used object further on is skipped.
    pool[3]->SetActive(true);
    pool[2]->SetActive(true);
    EXPECT_EQ(c.get(*manager), pool[4].get());
    // Slots 0 and 1 went out, 2 and 3 are in use, so slot 4 was given and the next search begins
    // at 5.
    EXPECT_EQ(c.index(*manager), 5);
  }
}

TEST_F(ItemManagerTest, AfterTheLastObjectTheSearchWrapsToTheStart) {
  for (const PoolCase& c : kPools) {
    SCOPED_TRACE(c.name);
    const auto& pool = c.pool(*manager);
    // One full round, activating each object, leaves nothing free and brings the index from the
    // last slot back to 0.
    for (int i = 0; i < c.size; ++i) c.get(*manager)->SetActive(true);
    EXPECT_EQ(c.index(*manager), 0) << "the end of the pool was handed out last";
    // Two come back; the search from 0 finds the lower one, then goes on from there.
    pool[static_cast<size_t>(c.size - 3)]->SetActive(false);
    // Freed after the higher slot, so getting this one first shows that slot order decides, not
    // the order of return.
    pool[2]->SetActive(false);
    EXPECT_EQ(c.get(*manager), pool[2].get());
    pool[2]->SetActive(true);
    EXPECT_EQ(c.get(*manager), pool[static_cast<size_t>(c.size - 3)].get());
    // For icing, slots 797 and 2 are free: the search from 0 gives 2, the search from 3 gives 797,
    // and the index ends at 798.
    EXPECT_EQ(c.index(*manager), c.size - 2);
  }
}

TEST_F(ItemManagerTest, WithEverythingInUseThePoolGrowsByOneAndKeepsItsIndex) {
  for (const PoolCase& c : kPools) {
    SCOPED_TRACE(c.name);
    const auto& pool = c.pool(*manager);
    // Moves the index to 7, so that an index left alone can be told from one reset to 0.
    for (int i = 0; i < 7; ++i) c.get(*manager)->SetActive(true);
    for (const auto& o : pool) o->SetActive(true);
    const int index = c.index(*manager);

    platform::SceneObject* extra = c.get(*manager);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.size(), static_cast<size_t>(c.size + 1));
    EXPECT_EQ(pool.back().get(), extra);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(extra->parent(), &manager->gameObject());
    EXPECT_EQ(c.index(*manager), index) << "growth leaves the search index";

    // Without this the next call could hand out the same free object instead of growing the pool
    // again.
    extra->SetActive(true);
    c.get(*manager);
    EXPECT_EQ(pool.size(), static_cast<size_t>(c.size + 2)) << "the pool never shrinks";
  }
}

TEST_F(ItemManagerTest, AReturnedDropComesBackAsItWasLeft) {
  platform::SceneObject* drop = manager->GetIcing();
  drop->SetActive(true);
  drop->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto cream = std::make_shared<platform::Material>("cream");
  drop->GetComponent<platform::MeshRenderer>()->SetMaterial(cream);
  drop->SetActive(false);  // the cake is finished

  // The first hand-out left the index at 1; 799 more put every other drop in use and wrap the
  // index to 0, where the returned drop waits.
  for (int i = 1; i < ItemManager::kIcingPoolSize; ++i) manager->GetIcing()->SetActive(true);
  platform::SceneObject* again = manager->GetIcing();
  EXPECT_EQ(again, drop);
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  // Compares shared pointers, so it must be the very same material and not an equal copy.
  EXPECT_EQ(again->GetComponent<platform::MeshRenderer>()->sharedMaterial(), cream);
}

TEST_F(ItemManagerTest, ASecondManagerDestroysItsOwnObject) {
  platform::SceneObject* second = world.CreateObject("SecondItems");
  // The handle tests false once its object is destroyed, whereas the raw pointer must not be used
  // after the frame.
  platform::Ref<platform::SceneObject> held(second);
  second->AddComponent<ItemManager>()->IcingPrefab = platform::Template{"Icing"};
  world.Frame(kFrame);
  EXPECT_FALSE(held) << "the newcomer is gone";
  EXPECT_EQ(ItemManager::Instance(), manager);
  EXPECT_EQ(manager->icingPool().size(), 800u);
}

// Uses no fixture, so no templates are registered and the prefabs keep their defaults; both
// getters must still return an object.
TEST(ItemManagerOnDemandTest, InstanceMakesABareManagerThatStillHandsOutObjects) {
  platform::World world;
  ItemManager* made = ItemManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "ItemManager");
  EXPECT_EQ(ItemManager::Instance(), made);
  world.Frame(kFrame);
  platform::SceneObject* drop = made->GetIcing();
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(drop->activeSelf());
  ASSERT_NE(made->GetMoney(), nullptr);
}

TEST_F(ItemManagerTest, DumpShowsSizesAndUse) {
  manager->GetMoney()->SetActive(true);
  nlohmann::json out;
  manager->DumpState(out);
  EXPECT_EQ(out["IcingGroup"]["size"], 800);
  EXPECT_EQ(out["MoneyGroup"]["in_use"], 1);
  // One hand-out from slot 0 moves the index to 1.
  EXPECT_EQ(out["Currindex_Money"], 1);
}

}  // namespace
