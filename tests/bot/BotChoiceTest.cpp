// The automatic player's rule: from one look and its memory, the one thing it does.
#include "bot/BotChoice.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bot {
namespace {

using Kind = Action::Kind;

class BotChoiceTest : public ::testing::Test {
  public:  // the cases below set the look and the memory
  Seen At(const char* name, glm::vec2 pixel) { return {world.CreateObject(name), pixel}; }
  Sight::Station Station(bool idle, bool ready, bool special = false) {
    Sight::Station s;
    s.at = At(special ? "Gold" : "Station", {270, 520});
    s.idle = idle;
    s.ready = ready;
    s.special = special;
    return s;
  }
  Sight::Plate Plate(float price, bool onScreen, bool selected = false, bool special = false) {
    Sight::Plate p;
    p.object = world.CreateObject("Plate" + std::to_string(static_cast<int>(price)));
    if (onScreen) p.pixel = glm::vec2(price, 682);
    p.side = onScreen ? 0 : 1;
    p.price = price;
    p.selected = selected;
    p.special = special;
    return p;
  }

  platform::World world;
  Sight sight;
  Memory memory;
};

struct Case {
  const char* name;
  std::function<void(BotChoiceTest&)> set;
  Kind kind;
  std::string what;  // the object pressed, or what it waits for ("" : not checked)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BotChoiceCases : public BotChoiceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BotChoiceCases, ChoosesThatAction) {
  GetParam().set(*this);
  const Action a = Choose(sight, memory);
  EXPECT_EQ(KindName(a.kind), std::string(KindName(GetParam().kind)));
  if (!GetParam().what.empty()) {
    EXPECT_EQ(a.what, GetParam().what);
  }
}

// In the dining room, with a cake done in the kitchen by now and bare floor to drag on.
void CalledToTheKitchenFromTheDiningRoom(BotChoiceTest& t) {
  t.sight.kitchen = false;
  t.sight.viewButton = glm::vec2(270, 873);
  t.sight.floorTop = glm::vec2(270, 200);
  t.memory.now = 30.0;
  t.memory.readyAt = 29.0;
}

const Case kCases[] = {
    {"PopUpStillOpening",
     [](BotChoiceTest& t) { t.sight.levelUpClose = glm::vec2(270, 400); },
     Kind::Wait, "the level-up pop-up to open"},
    {"PopUpStandingStill",
     [](BotChoiceTest& t) {
       t.sight.levelUpClose = glm::vec2(270, 555);
       t.memory.closeWhenSeen = {270, 555};
     },
     Kind::CloseLevelUp, ""},
    {"ReadyCakeBeforeIdleStation",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false), t.Station(false, true)};
       t.sight.plates = {t.Plate(100, true, true)};
     },
     Kind::SendCake, "Station#1"},
    {"SelectedBestPlateStartsTheStation",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(150, true, true), t.Plate(100, true)};
     },
     Kind::StartCake, "Station"},
    {"ABetterPlateIsChosenFirst",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(180, true)};
     },
     Kind::ChoosePlate, "Plate180"},
    {"ABetterPlateBeyondTheEdgeSlidesTheRow",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(300, false)};
       t.sight.slideTable = glm::vec2(270, 700);
     },
     Kind::SlideRow, "left"},
    // Two plates of the same cake, one at each end of a long row: sliding for the hidden
    // one hid the other, and the row went back and forth for ever with no cake made.
    {"AnEqualPlateOnScreenIsChosenRatherThanSlidFor",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(300, false), t.Plate(300, true)};
       t.sight.slideTable = glm::vec2(270, 700);
     },
     Kind::ChoosePlate, "Plate300#1"},  // the second, on screen
    {"AnEqualPlateOnScreenAndSelectedStartsTheCake",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(300, false), t.Plate(300, true, true)};
       t.sight.slideTable = glm::vec2(270, 700);
     },
     Kind::StartCake, "Station"},
    {"ARowAtItsEndIsNotSlidAgain",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(300, false)};
       t.sight.slideTable = glm::vec2(270, 700);
       t.memory.rowEnds = RowEnd(1);
     },
     Kind::StartCake, "Station"},
    // A row too long to show either end: the better plates hidden beyond both edges,
    // each end already found by a slide that left its plate hidden.
    {"ARowWithBothEndsFoundMakesTheBestPlateInReach",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(900, false), t.Plate(100, true, true), t.Plate(300, true), t.Plate(950, false)};
       t.sight.plates[0].side = -1;
       t.sight.slideTable = glm::vec2(270, 700);
       t.memory.rowEnds = RowEnd(-1) | RowEnd(1);
     },
     Kind::ChoosePlate, "Plate300"},
    // A plate chosen at the screen's edge shows just past it, beyond the row's end:
    // passed over, it made the player choose another, then it again, for ever.
    {"ASelectedPlateBeyondTheRowsEndStillStartsTheCake",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(900, true), t.Plate(950, false, true)};
       t.sight.slideTable = glm::vec2(270, 700);
       t.memory.rowEnds = RowEnd(1);
     },
     Kind::StartCake, "Station"},
    {"ASpecialPlateWaitsForAGoldStation",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(400, true, false, true)};
     },
     Kind::StartCake, "Station"},
    {"AGoldStationTakesTheSpecialPlate",
     [](BotChoiceTest& t) {
       t.sight.stations = {t.Station(true, false), t.Station(true, false, true)};
       t.sight.plates = {t.Plate(100, true, true), t.Plate(400, true, false, true)};
     },
     Kind::ChoosePlate, "Plate400"},
    {"TheHintedStationFirst",
     [](BotChoiceTest& t) {
       t.sight.hint = 0;
       t.sight.hintPoint = {250, 500};
       t.sight.stations = {t.Station(true, false)};
       t.sight.plates = {t.Plate(100, true, true)};
     },
     Kind::FollowHint, "Station"},
    {"TheHintWaitsForACounterCake",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.hint = 2;
       t.sight.offers = {{t.At("Hire", {270, 690}), OfferKind::Waiter, 0.0f}};
       t.memory.prices[3] = {0.0f, false};
     },
     Kind::Wait, "a cake on the counter"},
    {"MoneyOnATable",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.money_ = {t.At("Money", {130, 550})};
     },
     Kind::CollectMoney, "Money"},
    {"NoWaiterPicksUpTheCakeForASeatedTable",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.counter = {{t.At("Slot", {100, 330}), false, false}};
       t.sight.tables = {{t.At("Table", {120, 580}), 2, true, false}};
     },
     Kind::PickUpCake, "Slot"},
    {"ThePickedUpCakeIsServed",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.counter = {{t.At("Slot", {100, 330}), false, true}};
       t.sight.tables = {{t.At("Table", {120, 580}), 2, true, false}};
     },
     Kind::ServeTable, "Table"},
    {"EnoughWaitersLeaveTheServingToThem",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.waiters = 1;
       t.memory.lookedAlongAt = 0.0;
       t.sight.counter = {{t.At("Slot", {100, 330}), false, false}};
       t.sight.tables = {{t.At("Table", {120, 580}), 2, true, false}};
     },
     Kind::Wait, "the customers"},
    {"TheCheapestAffordablePurchaseHere",
     [](BotChoiceTest& t) {
       t.sight.money = 500;
       t.sight.offers = {{t.At("Marker0", {110, 530}), OfferKind::Station, 50.0f}};
       t.memory.prices[0] = {50.0f, true};
       t.memory.prices[2] = {100.0f, false};
       t.memory.waitingWhenSeen = true;
     },
     Kind::Buy, "Marker0"},
    {"ACheaperPurchaseInTheOtherRoom",
     [](BotChoiceTest& t) {
       t.sight.money = 500;
       t.sight.viewButton = glm::vec2(270, 873);
       t.sight.offers = {{t.At("Marker1", {110, 530}), OfferKind::Station, 300.0f}};
       t.memory.prices[0] = {300.0f, true};
       t.memory.prices[2] = {100.0f, false};
       t.memory.waitingWhenSeen = true;
     },
     Kind::SwitchView, "the purchase"},
    {"NoStationWhileTheKitchenIsAheadOfTheTables",
     [](BotChoiceTest& t) {
       t.sight.money = 500;
       t.sight.offers = {{t.At("Marker0", {110, 530}), OfferKind::Station, 50.0f}};
       t.memory.prices[0] = {50.0f, true};
       t.memory.waitingWhenSeen = false;
     },
     Kind::Wait, "the stations"},
    {"ASentCakeCallsToTheDiningRoomWithoutWaiters",
     [](BotChoiceTest& t) {
       t.sight.viewButton = glm::vec2(270, 873);
       t.memory.sentSinceDining = 1;
     },
     Kind::SwitchView, "a cake to serve"},
    {"ACakeDoneByNowCallsToTheKitchen",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.viewButton = glm::vec2(270, 873);
       t.memory.now = 30.0;
       t.memory.readyAt = 29.0;
     },
     Kind::SwitchView, "a cake done"},
    // In a busy shop the kitchen always calls: the player went back from whatever stop
    // it was at, and the money of the tables seen from the others piled up.
    {"TheKitchensCallWaitsTillTheDiningRoomIsLookedOver",
     [](BotChoiceTest& t) {
       CalledToTheKitchenFromTheDiningRoom(t);
       t.memory.lookedAlongAt = 25.0;
       t.memory.stopsThisVisit = 1u;
     },
     Kind::LookAlong, "further along"},
    {"ALookedOverDiningRoomLeavesForTheKitchensCall",
     [](BotChoiceTest& t) {
       CalledToTheKitchenFromTheDiningRoom(t);
       t.memory.stopsThisVisit = (1u << kCameraStops) - 1u;
     },
     Kind::SwitchView, "a cake done"},
    {"NothingShowingSlidesTheDiningCamera",
     [](BotChoiceTest& t) {
       t.sight.kitchen = false;
       t.sight.floorTop = glm::vec2(270, 200);
     },
     Kind::LookAlong, "further along"},
};

INSTANTIATE_TEST_SUITE_P(Rule, BotChoiceCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(BotChoiceTest, TheSpendingRuleSkipsWhatWouldNotHelp) {
  memory.prices[1] = {100.0f, true};   // a plate
  memory.prices[3] = {400.0f, false};  // a waiter
  memory.prices[2] = {1500.0f, false}; // a table
  memory.waitingWhenSeen = true;
  OfferKind kind{};
  float price = 0;
  struct Row {
    int row, stations, waiters, tables;
    OfferKind expected;
    bool rowFull = false;
  };
  const Row rows[] = {
      {0, 2, 0, 2, OfferKind::Plate},   // the row runs short of the stations
      {2, 2, 0, 2, OfferKind::Waiter},  // as many plates as stations: no plate
      {2, 2, 2, 2, OfferKind::Table},   // a waiter per table: no waiter
      // A row that shows no more plates than it did before the last one bought: the
      // plates bought beyond wait out of sight, and bought for ever they only pile up.
      {0, 2, 0, 2, OfferKind::Waiter, true},
  };
  for (const Row& r : rows) {
    memory.rowWhenSeen = r.row;
    memory.stationsWhenSeen = r.stations;
    memory.waitersWhenSeen = r.waiters;
    memory.tablesWhenSeen = r.tables;
    memory.rowFull = r.rowFull;
    ASSERT_TRUE(SettledPurchase(memory, &kind, &price));
    EXPECT_EQ(kind, r.expected) << r.row << " " << r.waiters;
  }
}

}  // namespace
}  // namespace bot
