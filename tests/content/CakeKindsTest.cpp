// The cake kinds: each plate template carries a complete set of small cakes, and
// each kind's countdown lets the cake look finished before the station says ready.
#include "content/CakeKinds.h"

#include "content/SceneFixture.h"

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation_Small.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/TextLabel3D.h"

#include <nlohmann/json.hpp>

#include <set>

namespace content::testing {
namespace {

using platform::SceneObject;

TEST(SmallCakesCountdownTest, EndsJustAfterTheLastDecorationHasLanded) {
  struct Case {
    int dollops, decorations;
    float seconds;  // dollops 1 s each, decorations 0.1 s apart taking 1 s, then 0.4 s to spare
  };
  const Case cases[] = {{4, 4, 5.8f}, {5, 5, 6.9f}, {3, 9, 5.3f}, {3, 0, 3.4f}, {0, 0, 0.4f}, {1, 1, 2.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(SmallCakesCountdown(c.dollops, c.decorations), c.seconds, 1e-4f) << c.dollops << ", " << c.decorations;
}

class CakeKindsTest : public SceneFixture {
 protected:
  CakeKindsTest() : kinds(RegisterCakeKinds(world)) {}

  std::vector<platform::Template> All() const {
    std::vector<platform::Template> all = kinds.base;
    all.insert(all.end(), kinds.lockable.begin(), kinds.lockable.end());
    return all;
  }

  int StationState() {
    nlohmann::json state;
    Find("Kitchen/Stations/Station0")->GetComponent<CakePlate>()->DumpState(state);
    return state["state"].get<int>();
  }

  CakeKinds kinds;
};

TEST_F(CakeKindsTest, ThreeBaseKindsAndEveryKindItsOwnPriceAndLook) {
  EXPECT_EQ(kinds.base.size(), 3u);
  std::set<int> moneyIndices;
  std::set<std::string> looks;
  for (const platform::Template& t : All()) {
    SceneObject* plate = world.Instantiate(t);
    ASSERT_NE(plate, nullptr) << t.name;
    const auto* cake = plate->GetComponentInChildren<CakeAnimation_Small>();
    ASSERT_NE(cake, nullptr) << t.name;
    EXPECT_GE(cake->MoneyIndex, 0);
    EXPECT_LT(cake->MoneyIndex, static_cast<int>(GameData::Cake_Addmoney.size()));
    moneyIndices.insert(cake->MoneyIndex);
    looks.insert(cake->Cakes.front()->GetComponent<platform::MeshFilter>()->sharedMesh->name);
  }
  EXPECT_EQ(moneyIndices.size(), All().size());
  EXPECT_EQ(looks.size(), All().size());
}

TEST_F(CakeKindsTest, APlateTemplateHasWhatThePlateAndItsCakeNeed) {
  for (const platform::Template& t : All()) {
    SCOPED_TRACE(t.name);
    SceneObject* plate = world.Instantiate(t);
    EXPECT_EQ(plate->name(), t.name);
    EXPECT_NE(plate->GetComponent<platform::BoxCollider>(), nullptr);
    ASSERT_NE(plate->GetComponent<platform::Outline>(), nullptr);
    EXPECT_FALSE(plate->GetComponent<platform::Outline>()->enabled());
    const auto* script = plate->GetComponent<PlateScript>();
    ASSERT_TRUE(script && script->text);
    EXPECT_NE(&script->text->gameObject(), plate) << "hiding the label must not hide the plate";

    const auto* cake = plate->GetComponentInChildren<CakeAnimation_Small>();
    ASSERT_NE(cake, nullptr);
    EXPECT_GE(cake->Cakes.size(), 3u);
    EXPECT_EQ(cake->Creams.size(), cake->Cakes.size());
    ASSERT_NE(cake->IcingMaterial, nullptr);
    for (const auto& small : cake->Cakes) EXPECT_EQ(small->parent(), &cake->gameObject());
    for (const auto& dollop : cake->Creams)
      EXPECT_EQ(dollop->GetComponent<platform::MeshRenderer>()->sharedMaterial(), cake->IcingMaterial);
    EXPECT_FALSE(cake->fruit.empty());
    for (const auto& fruit : cake->fruit) {
      EXPECT_FALSE(fruit->activeSelf());
      EXPECT_NE(fruit->GetComponent<AddDecorate>(), nullptr);
    }
  }
}

// The sparkle must never show on a cake still being topped.
TEST_F(CakeKindsTest, EachKindLooksFinishedWhenItsStationIsReady) {
  for (const platform::Template& t : All()) {
    SCOPED_TRACE(t.name);
    SceneObject* plate = world.Instantiate(t);
    world.Frame(kFrame);
    auto* cake = plate->GetComponentInChildren<CakeAnimation_Small>();
    // Only a plate of the row can be started: put this one in front.
    GameManager& manager = *GameManager::manger();
    manager.Cake_WaitMade.insert(manager.Cake_WaitMade.begin(), plate);
    manager.SetCurrPlate(plate);
    Tap("Kitchen/Stations/Station0");
    ASSERT_EQ(StationState(), CakePlate::kCooking);
    constexpr float kPatience = 30.0f;  // seconds; far beyond any kind's making
    for (float waited = 0; waited < kPatience && StationState() != CakePlate::kReady; waited += kFrame) world.Frame(kFrame);
    ASSERT_EQ(StationState(), CakePlate::kReady);

    for (const auto& dollop : cake->Creams)
      EXPECT_NEAR(dollop->transform().localScale().x, CakeAnimation_Small::kDollopScale, 1e-4f);
    for (const auto& small : cake->Cakes) EXPECT_EQ(small->parent(), &cake->gameObject());
    for (const auto& fruit : cake->fruit) {
      ASSERT_TRUE(fruit->activeSelf());
      nlohmann::json state;
      fruit->GetComponent<AddDecorate>()->DumpState(state);
      const glm::vec3 target{state["target"][0].get<float>(), state["target"][1].get<float>(),
                             state["target"][2].get<float>()};
      EXPECT_LT(glm::distance(fruit->transform().position(), target), 1e-3f) << fruit->PathName();
    }
    Tap("Kitchen/Stations/Station0");  // send it off, freeing the station for the next kind
    world.Advance(1.0f);
  }
}

}  // namespace
}  // namespace content::testing
