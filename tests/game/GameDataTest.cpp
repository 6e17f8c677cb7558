/*
 * Checks the numbers GameData reads from and writes to a platform::Store: their defaults, the
 * range the game sees, the pay formulas and their survival across a restart. GameData's calls take
 * no world or store, so a World over the store under test is built first, by the fixture or in the
 * test body. Tests then work from both ends: they write raw rows through the store and read
 * through GameData, or write through GameData and inspect the rows. A table of stored values
 * drives the range checks, with stderr captured to count the warnings.
 */
#include "game/GameData.h"

#include "platform/scene/World.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>

#include <unistd.h>

namespace {

class GameDataTest : public ::testing::Test {
 protected:
  platform::World world;
  // Declared after world because members initialise in declaration order and this reference is
  // taken from it.
  platform::Store& store = world.GetStore();
};

TEST_F(GameDataTest, FirstStartReadsTheDefaults) {
  EXPECT_EQ(GameData::PlayerMoney(), 0);
  EXPECT_EQ(GameData::Progress(), 0);
  EXPECT_EQ(GameData::CurrLevel(), 0);
  EXPECT_EQ(GameData::AddplateNumber(), 0);
  EXPECT_EQ(GameData::AddServerNumber(), 0);
  EXPECT_EQ(GameData::GuideStep(), 0);
  // The one count whose default is not 0, so a getter that fell back to plain zero would fail
  // here.
  EXPECT_EQ(GameData::UnlockTableNumber(), 1);
  for (int level = 0; level < 12; ++level) {
    EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(level)), 0);
    EXPECT_EQ(GameData::ReadData(GameData::TableKey(level)), 0);
  }
  // Reading a default writes nothing.
  EXPECT_TRUE(store.Entries().empty());
}

// The money is divided by what the saved level needs and added to the saved progress. With 0.5 at
// level 3, 800 of 1600 adds another 0.5 and gives 1; with 0.9 at level 0, 350 of 100 adds 3.5 and
// gives 4.4.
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
    // Level and progress are both set before the call, since AddProgress takes them from the save.
    // Overwriting both also keeps one case from leaking into the next, as they share a store.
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
  // The values written above all differ from their defaults, so a row that outlived the erase
  // would show in the reads below.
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
  // The fallback of -1 tells a missing row from a stored flag of 0 or 1.
  EXPECT_EQ(store.GetInt("CakePlate3", -1), 1);
  EXPECT_FALSE(store.HasKey("CakePlate03"));
}

TEST_F(GameDataTest, CakeMoneyRisesWithTheLevelWithoutOverflowAtAnyLevel) {
  struct Case {
    int kind;
    int level;
    // Wider than int because a high level pays more than 32 bits hold: kind 10 at INT_MAX gives
    // 53687091525.
    std::int64_t money;
  };
  const Case cases[] = {
      {2, 3, 195},
      {0, 0, 100},
      {10, 2, 400},
      {11, 1, 120},  // outside the tables a kind pays as kind 0
      {-1, 1, 120},
      {0, -1, 100},  // below level 0, level 0
      {3, INT_MIN, 180},
      {0, 100000000, 2000000100},       // past INT_MAX already
      {10, INT_MAX, 53687091525},       // 350 + 25 * INT_MAX
      {3, INT_MAX, 64424509590},        // the largest gain per level, 30
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    EXPECT_EQ(GameData::CakeMoney(c.kind, c.level), c.money);
    // The saved level gives the same, a negative one as level 0.
    store.SetInt("CurrLevel", c.level);
    // The call without a level takes the saved one. It is stored raw, so a negative level has to
    // be raised to 0 on the way: kind 0 with -1 saved pays 100, as at level 0.
    EXPECT_EQ(GameData::CakeMoney(c.kind), GameData::CakeMoney(c.kind, std::max(c.level, 0)));
  }
}

// --- what the game sees of any stored value ---------------------------------------------

struct StoredCase {
  const char* name;
  const char* key;
  std::variant<int, float> stored;
  // A double holds each int and float exactly, so the comparisons need no tolerance. As a float,
  // INT_MAX would round up to 2147483648 and match the wrong value.
  double seen;  // what the game reads
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter, in
// place of a dump of the struct's bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.key << " stored as ";
  std::visit([os](auto v) { *os << v; }, c.stored);
  *os << ", read as " << c.seen;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Limits are tried on both sides, such as 10 and 11 servers. An entry whose stored and seen values
// differ is one the game must warn about, so a fraction that should pass unchanged is written as
// the same float in both: 4.4f against the double 4.4 would count as out of range.
const StoredCase kStored[] = {
    {"LevelInRange", "CurrLevel", 5, 5},
    {"LevelLastInt", "CurrLevel", INT_MAX, INT_MAX},
    {"LevelNegative", "CurrLevel", -1, 0},
    {"LevelFirstInt", "CurrLevel", INT_MIN, 0},
    {"PlatesAtTheCap", "AddplateNumber", GameData::kMostAddplates, GameData::kMostAddplates},
    {"PlatesPastTheCap", "AddplateNumber", GameData::kMostAddplates + 1, GameData::kMostAddplates},
    {"PlatesLastInt", "AddplateNumber", INT_MAX, GameData::kMostAddplates},
    {"PlatesNegative", "AddplateNumber", -3, 0},
    {"ServersAll", "AddServerNumber", 10, 10},
    {"ServersMoreThanTheRoomHolds", "AddServerNumber", 11, 10},
    {"ServersNegative", "AddServerNumber", -1, 0},
    {"TablesAll", "UnlockTableNumber", 12, 12},
    {"TablesMoreThanTheRoomHolds", "UnlockTableNumber", INT_MAX, 12},
    {"TablesNone", "UnlockTableNumber", 0, 1},  // the first table is always in use
    {"TablesNegative", "UnlockTableNumber", -5, 1},
    {"GuideFinished", "GuideStep", 7, 7},
    {"GuideNegative", "GuideStep", -2, 0},
    {"MoneyInRange", "PlayerMoney", 1234.5f, 1234.5},
    {"MoneyLargestFloat", "PlayerMoney", kFloatMax, kFloatMax},
    {"MoneyNaN", "PlayerMoney", kNaN, 0},
    {"MoneyInfinite", "PlayerMoney", kInf, 0},
    {"MoneyMinusInfinite", "PlayerMoney", -kInf, 0},
    {"MoneyNegative", "PlayerMoney", -5.0f, 0},
    {"ProgressOverfull", "Progress", 4.4f, 4.4f},
    {"ProgressNaN", "Progress", kNaN, 0},
    {"ProgressInfinite", "Progress", kInf, 0},
    {"ProgressNegative", "Progress", -0.5f, 0},
};

double SeenByTheGame(std::string_view key) {
  if (key == "CurrLevel") return GameData::CurrLevel();
  if (key == "AddplateNumber") return GameData::AddplateNumber();
  if (key == "AddServerNumber") return GameData::AddServerNumber();
  if (key == "UnlockTableNumber") return GameData::UnlockTableNumber();
  if (key == "GuideStep") return GameData::GuideStep();
  if (key == "PlayerMoney") return GameData::PlayerMoney();
  if (key == "Progress") return GameData::Progress();
  // A key added to the table without a branch here fails its test. The check is the non-fatal kind
  // because a fatal assertion can't be used in a function that returns a value.
  ADD_FAILURE() << "no reader for " << key;
  return -1;
}

// The stored value, bit for bit, so that a NaN compares too.
bool StoreHolds(const platform::Store& store, std::string_view key, const std::variant<int, float>& value) {
  // The fallback is the complement of the expected int, which never equals it: for -1 it is 0. A
  // missing row therefore can't pass as a match.
  if (const int* i = std::get_if<int>(&value)) return store.GetInt(key, ~*i) == *i;
  const float expected = std::get<float>(value);
  // Negating flips the sign bit, so the fallback differs in its bits from the expected value, even
  // for zero or infinity.
  const float held = store.GetFloat(key, -expected);
  return std::memcmp(&held, &expected, sizeof held) == 0;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each case gets its own world and empty store from the fixture, so warnings and rows are counted
// from zero.
class GameDataStoredTest : public GameDataTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(GameDataStoredTest, TheGameReadsAUsableValueAndTheStoreKeepsTheRawOne) {
  const StoredCase& c = GetParam();
  std::visit([&](auto v) {
    if constexpr (std::is_same_v<decltype(v), int>)
      store.SetInt(c.key, v);
    else
      store.SetFloat(c.key, v);
  }, c.stored);
  // NaN compares unequal to everything, so a stored NaN counts as out of range without a test of
  // its own.
  const bool outOfRange = std::visit([&](auto v) { return static_cast<double>(v) != c.seen; }, c.stored);

  // Capturing starts after the raw write, so the log holds what the three reads print and nothing
  // earlier.
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(SeenByTheGame(c.key), c.seen) << "read " << frame;
  const std::string log = testing::internal::GetCapturedStderr();

  // One warning per key and run, however often a display reads it.
  EXPECT_EQ(Count(log, "\n"), outOfRange ? 1u : 0u) << log;
  if (outOfRange) {
    EXPECT_NE(log.find(c.key), std::string::npos) << log;
  }
  EXPECT_TRUE(StoreHolds(store, c.key, c.stored)) << "the row stays as it was";
  // Reading must not add a corrected row beside the raw one.
  EXPECT_EQ(store.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, GameDataStoredTest, testing::ValuesIn(kStored),
                         [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// "Once" is once per run: the next start over the same save says it again, and a
// write of the key by the game replaces the raw row.
TEST(GameDataStoredRun, TheNextStartWarnsAgainAndAWriteReplacesTheRow) {
  auto save = platform::Store::OpenMemory();
  save->SetInt("CurrLevel", -1);
  for (int run = 0; run < 2; ++run) {
    // The world borrows the store and ends with each pass, while the save lives on. That makes
    // every pass a new start over the same row.
    platform::World world(save.get());
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameData::CurrLevel(), 0);
    EXPECT_EQ(GameData::CurrLevel(), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "CurrLevel"), 1u) << "run " << run << ": " << log;
  }
  platform::World world(save.get());
  // The read gives 0 for the raw -1, so 1 is written. Adding to the raw value would have left 0.
  GameData::CurrLevel(GameData::CurrLevel() + 1);
  EXPECT_EQ(save->GetInt("CurrLevel", -1), 1);
}

// Every property lands in the store under its own key and type, and a new world
// over the same save (the next start of the game) reads it back.
TEST(GameDataRestart, SavedValuesSurviveTheNextStart) {
  namespace fs = std::filesystem;
  std::string dir = (fs::path(::testing::TempDir()) / "cakeshop-gamedata-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable buffer, and gives each run a folder of
  // its own.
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
    // The world and then the store are destroyed at the end of this block, so the reads below come
    // from the file opened anew, not from memory.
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
  // One row per property and no more, so no setter writes a second key on the side.
  EXPECT_EQ(store->Entries().size(), std::size(properties));
  fs::remove_all(dir);
}

}  // namespace
