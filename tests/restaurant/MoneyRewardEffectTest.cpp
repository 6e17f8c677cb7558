// The coin burst: 21 coins leaving from 0.3 s on, 0.03 s apart, each flying 1 s; the
// pick-up paid once, when the last lands or when the burst is cut short.
#include "restaurant/MoneyFixture.h"

namespace money_test {
namespace {

// Each test gets its own world, and `paid` counts calls of the callback handed to Init, so paying
// twice shows up as 2.
class MoneyRewardEffectTest : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kStart{-100.0f, -200.0f, 0.0f};
  static constexpr glm::vec3 kTarget{-150.0f, 400.0f, 0.0f};

  // The template must be registered before Start asks for a burst, since the factory gives null
  // without one.
  MoneyRewardEffectTest() {
    canvas = MakeCanvas(world, "UI", nullptr);
    RegisterCoinTemplate(world);
  }

  // Init runs at once and may already pay before it returns, as it does under a hidden canvas. The
  // callback captures the fixture, so the count survives the burst.
  MoneyRewardEffect* Start(platform::SceneObject* parent) {
    MoneyRewardEffect* effect = MoneyEffectFactory::GetCoinRewardEffect(parent ? &parent->transform() : nullptr);
    if (effect) effect->Init(kStart, kTarget, MoneyScript::kCoins, [this] { ++paid; });
    return effect;
  }
  // Steps whole frames. The half-frame margin keeps float rounding from adding an extra frame, and
  // Run(0) runs none at all.
  void Run(float seconds) {
    const float end = world.time() + seconds;
    while (world.time() < end - kFrame * 0.5f) world.Frame(kFrame);
  }

  platform::World world;
  platform::SceneObject* canvas = nullptr;
  int paid = 0;
};

TEST_F(MoneyRewardEffectTest, CoinsLeaveOneByOneAndThePickUpIsPaidWhenTheLastLands) {
  MoneyRewardEffect* effect = Start(canvas);
  ASSERT_NE(effect, nullptr);
  platform::SceneObject& burst = effect->gameObject();
  // The template brings one coin and Init adds the other 20.
  ASSERT_EQ(burst.childCount(), 21u);
  EXPECT_EQ(burst.transform().position(), kStart);

  // When each coin first moves off the start.
  std::vector<platform::Ref<platform::SceneObject>> coins;
  // Held as Refs because coins can be destroyed during the run; a gone coin then reads as false
  // below and is skipped.
  for (size_t i = 0; i < burst.childCount(); ++i) coins.emplace_back(burst.GetChild(i));
  // -1 marks a coin that has not left yet, so the loop stores just the first frame in which it is
  // off the start.
  std::vector<float> left(coins.size(), -1.0f);
  const float begun = world.time();
  float paidAt = -1.0f;
  while (world.time() < begun + 2.5f) {
    world.Frame(kFrame);
    for (size_t i = 0; i < coins.size(); ++i)
      if (left[i] < 0 && coins[i] && coins[i]->transform().position() != kStart) left[i] = world.time() - begun;
    if (paid > 0 && paidAt < 0) paidAt = world.time() - begun;
  }
  // Coin 0 leaves at 0.3 s and coin 20 at 0.3 + 0.03 * 20 = 0.9 s. Positions are seen once per
  // frame, hence the tolerance of about one frame.
  for (size_t i = 0; i < coins.size(); ++i)
    EXPECT_NEAR(left[i], 0.3f + 0.03f * static_cast<float>(i), kFrame * 1.01f + 0.001f) << "coin " << i;
  // The last coin leaves at 0.9 s and flies 1 s, which gives 1.9 s.
  EXPECT_NEAR(paidAt, 1.9f, kFrame * 1.01f);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(world.FindComponents<MoneyRewardEffect>().empty());
}

// However the burst ends early — hidden with its canvas, switched off, destroyed —
// the pick-up is paid at that moment, once, and the burst is gone.
TEST_F(MoneyRewardEffectTest, CutShortItPaysAtOnceAndOnce) {
  enum class How { HideCanvas, SwitchOff, Destroy };
  // The times cover the burst's stages: before the first coin at 0.3 s, while coins are leaving,
  // after the last has left at 0.9 s, and just short of the landing at 1.9 s.
  const struct {
    const char* what;
    How how;
    float at;
  } cases[] = {
      {"canvas hidden at once", How::HideCanvas, 0.0f},  {"canvas hidden in flight", How::HideCanvas, 0.6f},
      {"canvas hidden late", How::HideCanvas, 1.85f},    {"switched off", How::SwitchOff, 0.95f},
      {"destroyed before any coin", How::Destroy, 0.1f}, {"destroyed in flight", How::Destroy, 1.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world and canvas, so the count starts again from zero.
    paid = 0;
    canvas->SetActive(true);
    MoneyRewardEffect* effect = Start(canvas);
    Run(c.at);
    ASSERT_EQ(paid, 0);
    switch (c.how) {
      case How::HideCanvas: canvas->SetActive(false); break;
      case How::SwitchOff: effect->gameObject().SetActive(false); break;
      case How::Destroy: world.Destroy(&effect->gameObject()); break;
    }
    world.Frame(kFrame);
    EXPECT_EQ(paid, 1);
    // Showing the canvas again and running well past 1.9 s would expose a burst that resumed and
    // paid a second time.
    canvas->SetActive(true);
    Run(3.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(world.FindComponents<MoneyRewardEffect>().empty());
  }
}

TEST_F(MoneyRewardEffectTest, OnAHiddenCanvasItPaysAtOnce) {
  canvas->SetActive(false);
  Start(canvas);
  // Checked before any frame runs: the payment happens inside Init.
  EXPECT_EQ(paid, 1);
  world.Frame(kFrame);
  EXPECT_TRUE(world.FindComponents<MoneyRewardEffect>().empty());
}

// Uses a world of its own because the fixture's constructor already registers the template, and
// the first call here needs it absent.
TEST(MoneyEffectFactoryTest, MakesABurstPerCallFromTheRegisteredTemplate) {
  platform::World world;
  platform::SceneObject* canvas = MakeCanvas(world, "UI", nullptr);
  EXPECT_EQ(MoneyEffectFactory::GetCoinRewardEffect(&canvas->transform()), nullptr) << "no template yet";
  RegisterCoinTemplate(world);
  MoneyRewardEffect* a = MoneyEffectFactory::GetCoinRewardEffect(&canvas->transform());
  MoneyRewardEffect* b = MoneyEffectFactory::GetCoinRewardEffect(&canvas->transform());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->gameObject().parent(), canvas);
  EXPECT_EQ(a->gameObject().childCount(), 1u) << "one coin until the burst starts";
}

}  // namespace
}  // namespace money_test
