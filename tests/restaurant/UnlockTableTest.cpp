// Table markers: priced by their level, bought with exactly enough money, each
// purchase showing its table and the next marker, and restored at the next start.
#include "restaurant/PurchaseFixture.h"

#include <glm/geometric.hpp>

namespace purchase_test {
namespace {

// The tests rely on markers[i] selling tables[i], and on Restart building the scene anew from the
// saved data.
class UnlockTableTest : public PurchaseFixture {};

TEST_F(UnlockTableTest, EachMarkerShowsThePriceOfItsLevel) {
  // Prices below a thousand appear whole; from a thousand on they are shown in thousands with one
  // decimal, so 1500 reads "$ 1.5k".
  const char* labels[] = {"$ 100",   "$ 300",   "$ 1.5k",  "$ 3.0k",  "$ 7.5k", "$ 10.0k",
                          "$ 15.0k", "$ 20.0k", "$ 25.0k", "$ 50.0k", "$ 60.0k"};
  for (int level = 0; level < 11; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Restart();
    // Set between the restart and the first frame, since the marker works out its price and label
    // when it starts.
    markers[0]->level = level;
    world->Frame(kFrame);
    EXPECT_EQ(markers[0]->text->text, labels[level]);
    EXPECT_FLOAT_EQ(markers[0]->NeedMoney, GameData::Money_UnlockTable[static_cast<size_t>(level)]);
  }
}

TEST_F(UnlockTableTest, ExactlyThePriceBuysTheTableAndShowsTheNextMarker) {
  world->Frame(kFrame);
  GameData::PlayerMoney(100.0f);
  // Copied before the tap, because the purchase destroys the marker and the smoke is compared with
  // this place.
  const glm::vec3 markerAt = markers[0]->transform().position();
  Tap(markers[0]->gameObject());

  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
  EXPECT_TRUE(tables[0]->activeSelf());
  EXPECT_EQ(GameData::ReadData("Table0"), 1);
  // The number starts at 1 with nothing bought, so one purchase makes it 2 and the next 3.
  EXPECT_EQ(GameData::UnlockTableNumber(), 2);
  EXPECT_FALSE(markers[0]) << "the bought marker is gone";
  ASSERT_TRUE(markers[1]);
  EXPECT_TRUE(markers[1]->gameObject().activeInHierarchy());
  EXPECT_EQ(markers[1]->text->text, "$ 300");
  const auto smoke = Roots("Smoke");
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_LT(glm::distance(smoke[0]->transform().position(), markerAt), 1e-4f);
  EXPECT_EQ(stats().purchases, 1);

  // More than the price this time: 350 - 300 leaves 50, so only the price is taken and not the
  // whole balance.
  GameData::PlayerMoney(350.0f);
  Tap(markers[1]->gameObject());
  EXPECT_EQ(GameData::PlayerMoney(), 50.0f);
  EXPECT_TRUE(tables[1]->activeSelf());
  EXPECT_EQ(GameData::UnlockTableNumber(), 3);
  EXPECT_TRUE(markers[2]->gameObject().activeInHierarchy());
  EXPECT_FALSE(tables[2]->activeSelf());
}

TEST_F(UnlockTableTest, NotEnoughMoneyBuysNothing) {
  world->Frame(kFrame);
  // Half a unit short of 100, so a comparison that rounded the balance up would show here.
  GameData::PlayerMoney(99.5f);
  Tap(markers[0]->gameObject());
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 99.5f);
  EXPECT_FALSE(tables[0]->activeSelf());
  ASSERT_TRUE(markers[0]);
  // The full price still stands, so a failed tap takes no part payment.
  EXPECT_EQ(markers[0]->text->text, "$ 100");
  EXPECT_EQ(GameData::ReadData("Table0"), 0);
  EXPECT_EQ(GameData::UnlockTableNumber(), 1);
  EXPECT_FALSE(markers[1]->gameObject().activeInHierarchy());
  EXPECT_TRUE(Roots("Smoke").empty());
  EXPECT_EQ(stats().purchases, 0);
}

// What was bought in an earlier run stands from the first frame; the chain resumes at
// the first marker not bought.
TEST_F(UnlockTableTest, TablesBoughtInAnEarlierRunAreBackAtStart) {
  const struct {
    const char* what;
    int bought;  // markers 0.. bought before
  } cases[] = {{"nothing bought", 0}, {"the first", 1}, {"the first two", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes every key, zeros included, so nothing bought in the previous case leaks into this
    // one. It must precede Restart, where the markers read it.
    for (int i = 0; i < kMarkers; ++i) GameData::SaveData(GameData::TableKey(i), i < c.bought ? 1 : 0);
    Restart();
    world->Frame(kFrame);
    world->Frame(kFrame);
    for (int i = 0; i < kMarkers; ++i) {
      SCOPED_TRACE(testing::Message() << "marker " << i);
      EXPECT_EQ(tables[static_cast<size_t>(i)]->activeSelf(), i < c.bought);
      EXPECT_EQ(static_cast<bool>(markers[static_cast<size_t>(i)]), i >= c.bought) << "a bought marker is gone";
      if (i >= c.bought) {
        // With two bought, markers 0 and 1 are gone, marker 2 shows and any later one exists but
        // stays hidden.
        EXPECT_EQ(markers[static_cast<size_t>(i)]->gameObject().activeInHierarchy(), i == c.bought)
            << "only the next marker of the chain shows";
      }
    }
    // Smoke belongs to a purchase; restoring a table must not play it again.
    EXPECT_TRUE(Roots("Smoke").empty());
  }
}

}  // namespace
}  // namespace purchase_test
