// The kitchen as a player meets it with stations to buy: every marker shows its
// price where a finger can take it, each becomes its station, all nine stations take
// cakes through a finger's tap, special cakes go only to the special stations, and the
// plate button sits clear of the other controls.
#include "content/SceneFixture.h"

#include "content/Layout.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateUiControl.h"
#include "kitchen/UnlockPlate.h"
#include "cakes/Animation_Base.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <numeric>
#include <string>

namespace content::testing {
namespace {

using platform::SceneObject;

constexpr glm::vec2 kScreen{540.0f, 960.0f};
constexpr float kTopBar = 100.0f;     // pixels the money counter and level bar take at the top
constexpr float kBottomBar = 150.0f;  // pixels the view button and the plate button take at the bottom

bool OnScreen(glm::vec2 p) {
  return p.x >= 0.0f && p.x <= kScreen.x && p.y >= kTopBar && p.y <= kScreen.y - kBottomBar;
}

std::string MarkerPath(int level) { return "Kitchen/Stations/Marker" + std::to_string(level); }
std::string StationPath(int level) { return "Kitchen/Stations/Station" + std::to_string(level + 1); }

class KitchenTest : public SceneFixture {
 protected:
  explicit KitchenTest(const std::function<void()>& saved = {}) : SceneFixture(saved) {}
  int StationState(const std::string& path) {
    nlohmann::json state;
    Find(path)->GetComponent<CakePlate>()->DumpState(state);
    return state["state"].get<int>();
  }
};

TEST_F(KitchenTest, EachMarkerShowsItsPriceAndATapWithTheMoneyPutsUpItsStation) {
  const char* prices[] = {"$ 50", "$ 750", "$ 2.0k", "$ 5.0k", "$ 7.0k", "$ 12.0k", "$ 16.0k", "$ 20.0k"};
  const auto& price = GameData::CakePlate_UnlockNeedMoney;
  GameData::PlayerMoney(static_cast<float>(std::accumulate(price.begin(), price.end(), 0)));
  world.Frame(kFrame);
  for (int level = 0; level < layout::kStationMarkers; ++level) {
    SCOPED_TRACE(MarkerPath(level));
    SceneObject* marker = Find(MarkerPath(level));
    ASSERT_NE(marker, nullptr);
    const auto* label = marker->GetComponentInChildren<platform::TextLabel3D>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, prices[level]);
    EXPECT_TRUE(OnScreen(PixelOf(label->transform().position()))) << "its price shows";
    const glm::vec3 at = marker->transform().position();
    const float before = GameData::PlayerMoney();

    Tap(MarkerPath(level));
    EXPECT_EQ(Find(MarkerPath(level)), nullptr) << "the marker is gone";
    SceneObject* station = Find(StationPath(level));
    ASSERT_NE(station, nullptr);
    EXPECT_LT(glm::distance(station->transform().position(), at), 1e-4f);
    EXPECT_EQ(station->GetComponent<CakePlate>()->Special, layout::kSpecialMarker[level]);
    EXPECT_FLOAT_EQ(before - GameData::PlayerMoney(), static_cast<float>(price[static_cast<size_t>(level)]));
    EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(level)), 1);
  }
  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
}

TEST_F(KitchenTest, WithoutTheMoneyATapOnAMarkerBuysNothing) {
  GameData::PlayerMoney(49.0f);
  world.Frame(kFrame);
  Tap(MarkerPath(0));
  EXPECT_NE(Find(MarkerPath(0)), nullptr);
  EXPECT_EQ(Find(StationPath(0)), nullptr);
  EXPECT_EQ(GameData::PlayerMoney(), 49.0f);
}

// Every station bought in an earlier game, and plates enough for all of them.
class KitchenOfNineTest : public KitchenTest {
 protected:
  KitchenOfNineTest()
      : KitchenTest([] {
          for (int level = 0; level < layout::kStationMarkers; ++level) GameData::SaveData(GameData::CakePlateKey(level), 1);
          GameData::AddplateNumber(5);
        }) {}
  std::vector<std::string> Stations() const {
    std::vector<std::string> paths{"Kitchen/Stations/Station0"};
    for (int level = 0; level < layout::kStationMarkers; ++level) paths.push_back(StationPath(level));
    return paths;
  }
};

TEST_F(KitchenOfNineTest, AllNineStationsShowAndEachTakesACakeAtATap) {
  world.Frame(kFrame);
  for (int level = 0; level < layout::kStationMarkers; ++level) EXPECT_EQ(Find(MarkerPath(level)), nullptr) << level;
  for (const std::string& path : Stations()) {
    SCOPED_TRACE(path);
    ASSERT_NE(Find(path), nullptr);
    const glm::vec3 foot = Find(path)->transform().position();
    // The board's rim either side, and the countdown ring above it.
    for (const glm::vec3& p : {foot + glm::vec3(-1.0f, 0.5f, 0.0f), foot + glm::vec3(1.0f, 0.5f, 0.0f),
                               Find(path + "/Slider")->transform().position()})
      EXPECT_TRUE(OnScreen(PixelOf(p))) << PixelOf(p).x << ", " << PixelOf(p).y;
  }
  for (const std::string& path : Stations()) {
    SCOPED_TRACE(path);
    Tap(path);
    EXPECT_EQ(StationState(path), CakePlate::kCooking) << "the tap reached this station";
    // Past the next selection, which brings a hidden plate in once six have gone.
    world.Advance(GameManager::kNextCakeDelay + 0.1f);
  }
}

// A special cake (a plate of the row made special for the test) is refused by the working
// station and made on a bought special one.
TEST_F(KitchenOfNineTest, ASpecialCakeGoesOnlyToASpecialStation) {
  world.Frame(kFrame);
  SceneObject* plate = Find("Kitchen/Plates/Plate0");
  plate->GetComponentInChildren<Animation_Base>(true)->special = true;
  Tap("Kitchen/Stations/Station0");
  EXPECT_EQ(StationState("Kitchen/Stations/Station0"), CakePlate::kIdle);
  EXPECT_EQ(GameManager::manger()->Curr_ChoseCake.get(), plate) << "it stays selected";

  for (int level = 0; level < layout::kStationMarkers; ++level) {
    if (!layout::kSpecialMarker[level]) continue;
    SCOPED_TRACE(StationPath(level));
    Tap(StationPath(level));
    EXPECT_EQ(StationState(StationPath(level)), CakePlate::kCooking);
    // The next one made special, for the other special station.
    world.Advance(GameManager::kNextCakeDelay + 0.1f);
    if (SceneObject* next = GameManager::manger()->Curr_ChoseCake.get())
      next->GetComponentInChildren<Animation_Base>(true)->special = true;
  }
}

// A game with a special kind unlocked (a kind of the scene made special for the test):
// however many plates join the row, none is special until a special station is bought.
TEST_F(KitchenTest, NoSpecialPlateJoinsTheRowUntilASpecialStationIsBought) {
  GameManager& manager = *GameManager::manger();
  const platform::Template base = manager.CakePrefab.at(0);
  world.RegisterTemplate("Plate_Special", [base](platform::World& w) {
    SceneObject* plate = w.Instantiate(base);
    plate->SetName("Plate_Special");
    plate->GetComponentInChildren<Animation_Base>(true)->special = true;
    return plate;
  });
  manager.CakePrefab.push_back(platform::Template{"Plate_Special"});
  world.Frame(kFrame);
  auto specials = [&] {
    int n = 0;
    for (const auto* list : {&manager.Cake_WaitMade, &manager.Cake_Spare})
      for (const auto& plate : *list) n += plate && plate->name() == "Plate_Special";
    return n;
  };

  for (int i = 0; i < 200; ++i) manager.AddWaitMadeCake();
  EXPECT_EQ(specials(), 0);

  // The first special marker bought by a tap, as a player would.
  const int level = 4;
  ASSERT_TRUE(layout::kSpecialMarker[level]);
  GameData::PlayerMoney(static_cast<float>(GameData::CakePlate_UnlockNeedMoney[level]));
  world.Frame(kFrame);
  Tap(MarkerPath(level));
  ASSERT_NE(Find(StationPath(level)), nullptr);
  for (int i = 0; i < 200; ++i) manager.AddWaitMadeCake();
  EXPECT_GT(specials(), 0);
}

TEST_F(KitchenTest, ThePlateButtonShowsWhileAffordableAndSitsClearOfTheOtherControls) {
  SceneObject* button = Find("UI/Kitchen/PlateShop/Button");
  ASSERT_NE(button, nullptr);
  world.Frame(kFrame);
  EXPECT_FALSE(button->activeSelf()) << "no money, no button";

  GameData::PlayerMoney(100.0f);
  world.Frame(kFrame);
  world.Frame(kFrame);
  ASSERT_TRUE(button->activeInHierarchy());
  const auto centre = platform::ui::ControlCenter(world, *button);
  const auto view = platform::ui::ControlCenter(world, *Find("UI/ViewButton"));
  ASSERT_TRUE(centre && view);
  EXPECT_GE(centre->x - view->x, (layout::kPlateButtonSize.x + layout::kViewButtonSize.x) * 0.5f)
      << "beside the view button, not over it";
  EXPECT_GT(centre->y, kScreen.y - kBottomBar) << "below the line-up";

  const size_t plates = GameManager::manger()->Cake_WaitMade.size();
  TapUi("UI/Kitchen/PlateShop/Button");
  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
  EXPECT_EQ(GameData::AddplateNumber(), 1);
  EXPECT_EQ(GameManager::manger()->Cake_WaitMade.size(), plates + 1);
  world.Advance(0.05f);
  EXPECT_FALSE(button->activeSelf());
  nlohmann::json state;
  Find("UI/Kitchen/PlateShop")->GetComponent<PlateUiControl>()->DumpState(state);
  EXPECT_EQ(state, (nlohmann::json{{"NeedMoney", 200.0f}, {"shown", false}}));
}

}  // namespace
}  // namespace content::testing
