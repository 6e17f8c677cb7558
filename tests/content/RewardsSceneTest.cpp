// The money and the level-up in the game's own scene: a money object from the pool
// tapped in the dining room pays through the coin burst, and a full bar opens the
// pop-up on the root canvas with the reward's picture, closed by its OK control.
#include "content/SceneFixture.h"

#include "cakes/ItemManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/UulockUi.h"
#include "platform/ui/Image.h"
#include "restaurant/MoneyRewardEffect.h"
#include "restaurant/MoneyScript.h"

namespace content::testing {
namespace {

class RewardsSceneTest : public SceneFixture {
 protected:
  void Run(float seconds) {
    const float end = world.time() + seconds;
    while (world.time() < end - kFrame * 0.5f) world.Frame(kFrame);
  }
  UulockUi& popup() { return *Find("UI/LevelUp")->GetComponent<UulockUi>(); }
};

TEST_F(RewardsSceneTest, MoneyTappedOnTheFirstTablePaysThroughTheCoinBurst) {
  TapUi("UI/ViewButton");
  platform::SceneObject* money = ItemManager::Instance()->GetMoney();
  ASSERT_NE(money->GetComponent<MoneyScript>(), nullptr);
  money->SetActive(true);
  money->transform().SetPosition(Find("Dining/Tables/Table0")->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
  money->GetComponent<MoneyScript>()->Init(2, Find("Dining/Tables/Table0"));

  TapAt(PixelOf(money->transform().position() + glm::vec3(0.0f, 0.25f, 0.0f)));
  EXPECT_FALSE(money->activeSelf());
  const auto bursts = world.FindComponents<MoneyRewardEffect>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->gameObject().parent(), Find("UI/Dining"));
  EXPECT_EQ(bursts[0]->gameObject().childCount(), 21u);
  Run(2.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 120.0f);
}

TEST_F(RewardsSceneTest, AFullBarOpensThePopUpWithTheRewardAndOkClosesIt) {
  const auto& pictures = popup().AllImage;
  ASSERT_EQ(pictures.size(), 1 + GameManager::manger()->CakeLock.size()) << "the free plate and each lockable kind";
  for (const auto& picture : pictures) EXPECT_FALSE(picture->GetComponent<platform::Image>()->sprite.empty());

  GameData::CurrLevel(1);
  GameData::Progress(1.0f);
  world.Frame(kFrame);
  EXPECT_TRUE(Find("UI/LevelUp")->activeInHierarchy());
  EXPECT_EQ(popup().CurrItem, pictures[1]);
  Run(1.3f);
  TapUi("UI/LevelUp/Item/Close");
  Run(1.0f);
  EXPECT_FALSE(Find("UI/LevelUp")->activeInHierarchy());
}

}  // namespace
}  // namespace content::testing
