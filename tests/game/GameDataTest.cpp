#include "game/GameData.h"

#include "platform/scene/World.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

class GameDataTest : public ::testing::Test {
 protected:
  platform::World world;
  platform::Store& store = world.GetStore();
};

TEST_F(GameDataTest, FirstStartReadsTheDefaults) {
  EXPECT_EQ(GameData::PlayerMoney(), 0);
  EXPECT_EQ(GameData::Progress(), 0);
  EXPECT_EQ(GameData::CurrLevel(), 0);
  EXPECT_EQ(GameData::AddplateNumber(), 0);
  EXPECT_EQ(GameData::AddServerNumber(), 0);
  EXPECT_EQ(GameData::GuideStep(), 0);
  EXPECT_EQ(GameData::UnlockTableNumber(), 1);
  for (int level = 0; level < 12; ++level) {
    EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(level)), 0);
    EXPECT_EQ(GameData::ReadData(GameData::TableKey(level)), 0);
  }
  // Reading a default writes nothing.
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(GameDataTest, AddProgressFillsTheBarOfTheCurrentLevel) {
  struct Case {
    int level;
    float progress;
    float money;
    float expected;
  };
  const Case cases[] = {
      {0, 0, 100, 1},             // 100 in all fills level 0 (shown as 1)
      {3, 0, 100, 1.0f / 16},     // level 3 needs 1600
      {3, 0.5f, 800, 1},
      {0, 0.9f, 350, 4.4f},       // never capped: the display drops the excess
      {1, 0.25f, 0, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " progress " << c.progress << " money " << c.money);
    GameData::CurrLevel(c.level);
    GameData::Progress(c.progress);
    GameData::AddProgress(c.money);
    EXPECT_FLOAT_EQ(GameData::Progress(), c.expected);
    EXPECT_EQ(GameData::CurrLevel(), c.level);  // the level rises elsewhere
  }
}

TEST_F(GameDataTest, ErasingAllKeysBringsBackTheDefaults) {
  GameData::UnlockTableNumber(4);
  GameData::PlayerMoney(900);
  GameData::GuideStep(6);
  GameData::SaveData(GameData::CakePlateKey(3), 1);
  GameData::SaveData(GameData::TableKey(2), 1);
  store.DeleteAll();
  EXPECT_EQ(GameData::UnlockTableNumber(), 1);
  EXPECT_EQ(GameData::PlayerMoney(), 0);
  EXPECT_EQ(GameData::GuideStep(), 0);
  EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(3)), 0);
  EXPECT_EQ(GameData::ReadData(GameData::TableKey(2)), 0);
}

TEST_F(GameDataTest, FlagKeysAreThePrefixAndTheDecimalLevel) {
  EXPECT_EQ(GameData::CakePlateKey(3), "CakePlate3");
  EXPECT_EQ(GameData::CakePlateKey(0), "CakePlate0");
  EXPECT_EQ(GameData::TableKey(10), "Table10");
  GameData::SaveData(GameData::CakePlateKey(3), 1);
  EXPECT_EQ(store.GetInt("CakePlate3", -1), 1);
  EXPECT_FALSE(store.HasKey("CakePlate03"));
}

TEST_F(GameDataTest, CakeMoneyRisesWithTheLevel) {
  EXPECT_EQ(GameData::CakeMoney(2, 3), 195);
  EXPECT_EQ(GameData::CakeMoney(0, 0), 100);
  EXPECT_EQ(GameData::CakeMoney(10, 2), 400);
  // Outside the tables a kind pays as kind 0.
  EXPECT_EQ(GameData::CakeMoney(11, 1), 120);
  EXPECT_EQ(GameData::CakeMoney(-1, 1), 120);
  GameData::CurrLevel(3);
  EXPECT_EQ(GameData::CakeMoney(2), 195);
}

// Every property lands in the store under its own key and type, and a new world
// over the same save (the next start of the game) reads it back.
TEST(GameDataRestart, SavedValuesSurviveTheNextStart) {
  namespace fs = std::filesystem;
  std::string dir = (fs::path(::testing::TempDir()) / "cakeshop-gamedata-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const fs::path save = fs::path(dir) / "save.db";

  struct Property {
    const char* key;
    bool is_float;
    std::function<void()> write;
    std::function<bool()> readsBack;
  };
  const Property properties[] = {
      {"PlayerMoney", true, [] { GameData::PlayerMoney(1234.5f); }, [] { return GameData::PlayerMoney() == 1234.5f; }},
      {"Progress", true, [] { GameData::Progress(0.75f); }, [] { return GameData::Progress() == 0.75f; }},
      {"CurrLevel", false, [] { GameData::CurrLevel(5); }, [] { return GameData::CurrLevel() == 5; }},
      {"AddplateNumber", false, [] { GameData::AddplateNumber(2); }, [] { return GameData::AddplateNumber() == 2; }},
      {"AddServerNumber", false, [] { GameData::AddServerNumber(3); }, [] { return GameData::AddServerNumber() == 3; }},
      {"GuideStep", false, [] { GameData::GuideStep(6); }, [] { return GameData::GuideStep() == 6; }},
      {"UnlockTableNumber", false, [] { GameData::UnlockTableNumber(4); },
       [] { return GameData::UnlockTableNumber() == 4; }},
      {"Table7", false, [] { GameData::SaveData("Table7", 1); }, [] { return GameData::ReadData("Table7") == 1; }},
  };
  {
    std::string error;
    auto store = platform::Store::Open(save, &error);
    ASSERT_TRUE(store) << error;
    platform::World world(store.get());
    for (const Property& p : properties) p.write();
  }
  std::string error;
  auto store = platform::Store::Open(save, &error);
  ASSERT_TRUE(store) << error;
  platform::World world(store.get());
  for (const Property& p : properties) {
    SCOPED_TRACE(p.key);
    EXPECT_TRUE(p.readsBack());
    EXPECT_TRUE(store->HasKey(p.key));
    // The other type's read misses, so the key holds exactly the listed type.
    EXPECT_EQ(p.is_float, store->GetInt(p.key, -12345) == -12345);
  }
  EXPECT_EQ(store->Entries().size(), std::size(properties));
  fs::remove_all(dir);
}

}  // namespace
