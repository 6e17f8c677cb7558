// The money a meal leaves: its value, its bobbing, and a tap that collects it once,
// paying what it was worth when tapped, when the last coin lands or at once when the
// view is switched away meanwhile.
#include "restaurant/MoneyFixture.h"

#include "platform/tween/Tweens.h"

#include <nlohmann/json.hpp>

namespace money_test {
namespace {

class MoneyScriptTest : public MoneyFixture {};

TEST_F(MoneyScriptTest, IsWorthTheCakesMoneyAtTheLevelOfTheDrop) {
  struct Case {
    int index;
    int level;
    float worth;
  };
  const Case cases[] = {
      {2, 0, 120.0f},   {2, 3, 195.0f},   {0, 0, 100.0f},  {10, 1, 375.0f},
      {11, 0, 100.0f},  {11, 2, 140.0f},  {40, 3, 160.0f},  // past the tables: as kind 0
      {-1, 1, 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " level " << c.level);
    GameData::CurrLevel(c.level);
    MoneyScript* money = Drop(c.index);
    EXPECT_FLOAT_EQ(money->AddMoney, c.worth);
    EXPECT_EQ(money->Table, table);
  }
}

TEST_F(MoneyScriptTest, BobsUpAndDownEndlesslyUntilTapped) {
  MoneyScript* money = Drop(2, kTableAt + glm::vec3(0.0f, 1.0f, 0.0f));
  const float start = world.time();
  const struct {
    float at;
    float y;
  } samples[] = {{1.5f, 1.6f}, {3.0f, 1.0f}, {4.5f, 1.6f}, {6.0f, 1.0f}};
  for (const auto& s : samples) {
    RunUntil(start, s.at);
    EXPECT_NEAR(money->transform().position().y, s.y, 0.01f) << "at " << s.at << " s";
  }
  RunUntil(start, 6.75f);
  const float y = money->transform().position().y;
  Tap(*money);
  EXPECT_FALSE(money->tween.IsActive());
  EXPECT_NEAR(money->transform().position().y, y, 0.02f) << "the bob stops where the money was";
}

TEST_F(MoneyScriptTest, ATapTakesTheMoneyAwayAtOnceAndPaysWhenTheLastCoinLands) {
  MoneyScript* money = Drop(2);
  const float tapped = Tap(*money);

  EXPECT_FALSE(money->gameObject().activeSelf()) << "back in the pool";
  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
  EXPECT_EQ(GameData::Progress(), 0.0f);
  EXPECT_EQ(sounds->playedCount(SoundEffectControl::kMoneyTap), 1);
  EXPECT_EQ(platform::Haptics::Of(world).pulsesRequested(), 1);
  EXPECT_EQ(Effects(), 1u);
  EXPECT_EQ(stats().money_collected, 1);

  const float paid = TimeMoneyRises(0.0f, 3.0f);
  EXPECT_NEAR(paid - tapped, 1.9f, kFrame * 1.01f);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 120.0f);
  EXPECT_FLOAT_EQ(GameData::Progress(), 1.2f) << "120 of the 100 that level 1 needs";
  world.Frame(kFrame);
  EXPECT_EQ(Effects(), 0u) << "the burst removes itself";
  EXPECT_EQ(stats().money_paid, 1);
}

TEST_F(MoneyScriptTest, PaysTheValueItHadWhenTappedThoughThePoolHandsItOutAgain) {
  MoneyScript* money = Drop(2);
  GameData::PlayerMoney(30.0f);
  const float tapped = Tap(*money);
  RunUntil(tapped, 1.0f);
  // The pool gives the same object to another table for a dearer cake before the coins land.
  money->gameObject().SetActive(true);
  money->Init(10, table);
  ASSERT_FLOAT_EQ(money->AddMoney, 350.0f);

  RunUntil(tapped, 3.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 150.0f);
  EXPECT_FLOAT_EQ(GameData::Progress(), 1.2f);
}

// Switching to the kitchen hides the dining canvas and cuts the burst short, before
// the last coin has left or after: the pick-up is paid at the switch, and only then.
TEST_F(MoneyScriptTest, SwitchingTheViewWhileTheCoinsFlyPaysAtOnceAndOnce) {
  for (const float switchAt : {0.1f, 0.5f, 0.89f, 0.95f, 1.5f}) {
    SCOPED_TRACE(testing::Message() << "switched " << switchAt << " s after the tap");
    GameData::PlayerMoney(0.0f);
    GameData::Progress(0.0f);
    const int64_t paidBefore = stats().money_paid;
    MoneyScript* money = Drop(2);
    const float tapped = Tap(*money);
    RunUntil(tapped, switchAt);
    ASSERT_EQ(GameData::PlayerMoney(), 0.0f);

    manager->ChangeScene();
    EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 120.0f) << "paid at the switch";
    world.Frame(kFrame);
    EXPECT_EQ(Effects(), 0u);

    manager->ChangeScene();  // back to the dining room before the coins would have landed
    RunUntil(tapped, 4.0f);
    EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 120.0f) << "never twice";
    EXPECT_FLOAT_EQ(GameData::Progress(), 1.2f);
    EXPECT_EQ(stats().money_paid, paidBefore + 1);
  }
}

TEST_F(MoneyScriptTest, ASecondTapOnTheSameMoneyDoesNothing) {
  MoneyScript* money = Drop(2);
  const float tapped = Tap(*money);
  Tap(*money);
  RunUntil(tapped, 4.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 120.0f);
  EXPECT_EQ(stats().money_collected, 1);
  EXPECT_EQ(stats().money_paid, 1);
  EXPECT_EQ(sounds->playedCount(SoundEffectControl::kMoneyTap), 1);
  EXPECT_EQ(platform::Haptics::Of(world).pulsesRequested(), 1);
}

TEST_F(MoneyScriptTest, TwoPickUpsInFlightPayEachTheirOwn) {
  MoneyScript* first = Drop(2, kTableAt + glm::vec3(-3.0f, 0.0f, 0.0f));
  MoneyScript* second = Drop(10, kTableAt + glm::vec3(3.0f, 0.0f, 0.0f));
  ASSERT_NE(first, second);
  const float tapped = Tap(*first);
  Tap(*second);
  EXPECT_EQ(Effects(), 2u);
  RunUntil(tapped, 4.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 470.0f);
  EXPECT_EQ(stats().money_paid, 2);
}

// The coins start where the player saw the money and fly to the money counter.
TEST_F(MoneyScriptTest, TheCoinsStartOnTheMoneyOnScreenAndEndOnTheCounter) {
  const glm::vec3 at = kTableAt + glm::vec3(2.0f, 0.0f, 3.0f);
  MoneyScript* money = Drop(2, at);
  const glm::vec2 seen = PixelOf(money->transform().position());
  Tap(*money);
  auto effects = world.FindComponents<MoneyRewardEffect>();
  ASSERT_EQ(effects.size(), 1u);
  platform::SceneObject& effect = effects[0]->gameObject();
  EXPECT_EQ(effect.parent(), diningCanvas);
  const auto* canvas = diningCanvas->GetComponent<platform::Canvas>();
  const glm::vec2 start = canvas->WorldToScreen(effect.transform().position());
  EXPECT_NEAR(start.x, seen.x, 1.0f);
  EXPECT_NEAR(start.y, seen.y, 1.0f);
  ASSERT_EQ(effect.childCount(), 1u + MoneyScript::kCoins);

  std::vector<platform::Ref<platform::SceneObject>> coins;
  for (size_t i = 0; i < effect.childCount(); ++i) coins.emplace_back(effect.GetChild(i));
  const float tapped = world.time();
  RunUntil(tapped, 1.85f);
  for (const auto& coin : coins) {
    ASSERT_TRUE(coin);
    const glm::vec3 p = coin->transform().position();
    EXPECT_NEAR(p.x, counter->transform().position().x, 2.0f);
    EXPECT_NEAR(p.y, counter->transform().position().y, 2.0f);
  }
}

// Without the coin template the pick-up is still paid, at once.
TEST(MoneyScriptBareTest, WithoutCoinsThePickUpPaysAtOnce) {
  platform::World world;
  platform::SceneObject* money = world.CreateObject("Money");
  money->AddComponent<platform::BoxCollider>();
  auto* script = money->AddComponent<MoneyScript>();
  platform::SceneObject* eye = world.CreateObject("Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<platform::Camera>();
  world.Frame(kFrame);
  script->Init(4, nullptr);
  const glm::vec2 pixel(camera->WorldToScreenPoint(glm::vec3(0.0f), platform::ui::ScreenSize(world)));
  platform::Input::Of(world).Push({platform::InputEvent::Type::PointerDown, pixel});
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 200.0f);
  EXPECT_FALSE(money->activeSelf());
}

}  // namespace
}  // namespace money_test
