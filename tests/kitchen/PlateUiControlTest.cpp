// The plate buy button: its price follows the plates bought or given, it shows only
// while the player can pay, and a purchase pays, counts the plate for every later
// start and puts it in the line-up at once.
#include "game/GameFixture.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "kitchen/PlateUiControl.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

class PlateUiControlTest : public GameFixture {
 protected:
  // The line-up of two plates and the control with its button and label; after the first frame.
  void SetUp() override {
    MakeManager(2, {PlateTemplate("Plate", 0)});
    platform::World::Build build(world);
    platform::SceneObject* object = world.CreateObject("PlateShop");
    control = object->AddComponent<PlateUiControl>();
    control->Button = world.CreateObject("Button", object);
    control->text = world.CreateObject("Price", &*control->Button)->AddComponent<platform::Text>();
  }
  void Step() { world.Frame(kFrame * 2.0f); }  // at least one fixed step
  bool Shown() const { return control->Button->activeSelf(); }
  std::string Label() const { return control->text->text; }

  platform::Ref<PlateUiControl> control;
};

TEST_F(PlateUiControlTest, ThePriceRisesWithThePlatesAndTheLastListedPriceIsAskedTwice) {
  const struct {
    int plates;
    float price;
    const char* label;
  } cases[] = {{0, 100, "$100"},    {1, 200, "$200"},    {2, 500, "$500"},     {3, 750, "$750"},   {4, 1000, "$1.0k"},
               {5, 1250, "$1.3k"},  {6, 1500, "$1.5k"},  {7, 1750, "$1.8k"},   {8, 2000, "$2.0k"}, {9, 2250, "$2.3k"},
               {10, 2500, "$2.5k"}, {11, 2500, "$2.5k"}, {12, 2750, "$2.8k"},  {13, 3000, "$3.0k"},
               {40, 9750, "$9.8k"}};
  GameData::PlayerMoney(1e6f);
  world.Frame(kFrame);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plates << " plates");
    GameData::AddplateNumber(c.plates);
    Step();
    EXPECT_EQ(control->NeedMoney, c.price);
    EXPECT_EQ(Label(), c.label);
  }
}

TEST_F(PlateUiControlTest, TheButtonShowsFromTheFirstFrameOnlyWhileThePlayerCanPay) {
  const struct {
    float money;
    bool shown;
  } cases[] = {{0.0f, false}, {99.9f, false}, {100.0f, true}, {250.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "money " << c.money);
    GameData::PlayerMoney(c.money);
    Step();
    EXPECT_EQ(Shown(), c.shown);
  }
  // The label keeps the price it last showed while the button is away.
  GameData::PlayerMoney(0.0f);
  Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Label(), "$100");
}

TEST_F(PlateUiControlTest, ExactlyThePriceBuysAPlateIntoTheLineUpAndLeavesNothing) {
  GameData::AddplateNumber(2);
  GameData::PlayerMoney(500.0f);
  world.Frame(kFrame);
  ASSERT_TRUE(Shown());
  const size_t plates = manager->Cake_WaitMade.size();

  control->BuyPlate();
  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
  EXPECT_EQ(GameData::AddplateNumber(), 3);
  EXPECT_EQ(manager->Cake_WaitMade.size(), plates + 1) << "the plate joins the row at once";
  EXPECT_EQ(GameStats::Of(world).purchases, 1);

  Step();
  EXPECT_EQ(control->NeedMoney, 750.0f) << "the next plate's price";
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Dump(*control), (nlohmann::json{{"NeedMoney", 750.0f}, {"shown", false}}));
}

TEST_F(PlateUiControlTest, TooLittleMoneyBuysNothing) {
  GameData::PlayerMoney(99.0f);
  world.Frame(kFrame);
  const size_t plates = manager->Cake_WaitMade.size();
  control->BuyPlate();
  EXPECT_EQ(GameData::PlayerMoney(), 99.0f);
  EXPECT_EQ(GameData::AddplateNumber(), 0);
  EXPECT_EQ(manager->Cake_WaitMade.size(), plates);
  EXPECT_EQ(GameStats::Of(world).purchases, 0);
}

// A level's free plate counts as much as a bought one.
TEST_F(PlateUiControlTest, AFreePlateRaisesThePriceAtTheNextStep) {
  GameData::PlayerMoney(1000.0f);
  world.Frame(kFrame);
  EXPECT_EQ(control->NeedMoney, 100.0f);
  GameData::AddplateNumber(GameData::AddplateNumber() + 1);
  Step();
  EXPECT_EQ(control->NeedMoney, 200.0f);
  EXPECT_EQ(Label(), "$200");
}

}  // namespace
}  // namespace gametest
