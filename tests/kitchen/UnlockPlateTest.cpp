// Station markers: priced by their level, bought with exactly enough money for a
// station that stands where the marker stood, for good; the price turns green when
// the player can pay; a tap through an on-screen control buys nothing.
#include "game/GameData.h"
#include "game/RestartFixture.h"
#include "game/GameStats.h"
#include "kitchen/UnlockPlate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <string>

namespace {

using restart_test::kFrame;
// The tests compare these colours with EXPECT_EQ and no tolerance, so every digit must match the
// marker's own values.
const glm::vec4 kGreen{0.015686275f, 1.0f, 0.19607843f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A camera over a worktop ("Stations", moved and turned, as a parent of the scene is)
// holding one marker of level 0 with its label; the station template is turned and
// scaled in itself.
class UnlockPlateTest : public restart_test::RestartFixture {
 protected:
  // The parent is moved and turned, so the marker's local and world positions differ. A station
  // placed at the marker's local numbers as if they were world ones would miss the distance
  // checks.
  static constexpr glm::vec3 kStationsAt{1.0f, 0.5f, 2.0f};
  static constexpr glm::vec3 kStationsTurn{0.0f, 30.0f, 0.0f};
  static constexpr glm::vec3 kMarkerLocal{2.0f, 0.0f, 1.0f};
  static constexpr glm::vec3 kStationTurn{0.0f, 90.0f, 0.0f};  // the template's own
  static constexpr glm::vec3 kStationScale{1.5f, 1.0f, 1.5f};

  // Inside a constructor the virtual call resolves to this class's Build, so the world and the
  // marker exist before a test body starts.
  UnlockPlateTest() { Build(); }

  void Build() override {
    NewWorld({2.0f, 3.0f, -15.0f});
    platform::World& w = *world;
    platform::World::Build build(w);
    w.RegisterTemplate("Stations/Test", [](platform::World& ww) {
      // Station() looks the station up by this name, so the two must stay the same.
      platform::SceneObject* station = ww.CreateObject("Station1");
      station->transform().SetEulerAngles(kStationTurn);
      station->transform().SetLocalScale(kStationScale);
      return station;
    });
    stations = w.CreateObject("Stations");
    stations->transform().SetPosition(kStationsAt);
    stations->transform().SetEulerAngles(kStationsTurn);
    platform::SceneObject* o = w.CreateObject("Marker0", stations);
    o->transform().SetLocalPosition(kMarkerLocal);
    o->AddComponent<platform::BoxCollider>()->size = {1.5f, 1.0f, 1.5f};
    marker = o->AddComponent<UnlockPlate>();
    // The path must equal the one registered above, since the marker finds its station by it.
    marker->PlatePrefab = platform::Template{"Stations/Test"};
    marker->text = w.CreateObject("Price", o)->AddComponent<platform::TextLabel3D>();
  }

  // The path covers both the name and the place: a station made at the root of the scene, or under
  // the marker, would give null here.
  platform::SceneObject* Station() const { return world->Find("Stations/Station1"); }
  nlohmann::json Dump() const {
    nlohmann::json state;
    marker->DumpState(state);
    return state;
  }

  platform::SceneObject* stations = nullptr;
  // A purchase destroys the marker while the test still holds it. The Ref then reads as false,
  // where a raw pointer would dangle.
  platform::Ref<UnlockPlate> marker;
};

TEST_F(UnlockPlateTest, EachMarkerShowsThePriceOfItsLevel) {
  // The index is the level. Amounts from 1000 up are written in thousands with one decimal, so 750
  // stays "$ 750" and 2000 becomes "$ 2.0k".
  const char* labels[] = {"$ 50", "$ 750", "$ 2.0k", "$ 5.0k", "$ 7.0k", "$ 12.0k", "$ 16.0k", "$ 20.0k"};
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Restart();
    // The level is set before the first frame, because the price and label are checked after that
    // single frame.
    marker->Level = level;
    world->Frame(kFrame);
    EXPECT_EQ(marker->text->text, labels[level]);
    EXPECT_FLOAT_EQ(marker->NeedMoney, static_cast<float>(GameData::CakePlate_UnlockNeedMoney[static_cast<size_t>(level)]));
    // The whole object is compared, so a key added to the marker's dump fails here until it is
    // listed.
    EXPECT_EQ(Dump(), (nlohmann::json{{"Level", level}, {"NeedMoney", marker->NeedMoney}, {"text", labels[level]}}));
  }
}

TEST_F(UnlockPlateTest, FiftyBuysTheStationForGoodFortyNineBuysNothing) {
  // 49.99 catches a comparison made on rounded money, and 50 shows that the exact price is enough.
  const struct {
    float money;
    bool buys;
  } cases[] = {{49.0f, false}, {49.99f, false}, {50.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "money " << c.money);
    // The store outlives Restart, so a purchase saved by an earlier case would otherwise start
    // this one with no marker to tap.
    GameData::SaveData(GameData::CakePlateKey(0), 0);
    Restart();
    world->Frame(kFrame);
    GameData::PlayerMoney(c.money);
    // The position is copied before the tap, since a successful purchase leaves no marker to ask.
    const glm::vec3 markerAt = marker->transform().position();
    Tap(marker->gameObject());

    EXPECT_EQ(static_cast<bool>(marker), !c.buys) << "a bought marker is gone";
    // The key is spelled out instead of taken from CakePlateKey, so a renamed key, which would
    // lose the stations in existing saves, fails here.
    EXPECT_EQ(GameData::ReadData("CakePlate0"), c.buys ? 1 : 0);
    EXPECT_EQ(GameStats::Of(*world).purchases, c.buys ? 1 : 0);
    if (!c.buys) {
      EXPECT_FLOAT_EQ(GameData::PlayerMoney(), c.money);
      EXPECT_EQ(Station(), nullptr);
      continue;
    }
    EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
    platform::SceneObject* station = Station();
    ASSERT_NE(station, nullptr) << "a child of the marker's parent";
    EXPECT_LT(glm::distance(station->transform().position(), markerAt), 1e-4f);
    // The template's own turn and scale, under the parent's.
    EXPECT_LT(glm::distance(station->transform().localEulerAngles(), kStationTurn), 1e-3f);
    EXPECT_LT(glm::distance(station->transform().localScale(), kStationScale), 1e-5f);

    // The next start: the station is back from the first frame, the marker gone, nothing paid.
    GameData::PlayerMoney(500.0f);
    // 500 would cover the price of 50, so a station that was charged for again at the start would
    // leave 450 and fail the money check below.
    Restart();
    world->Frame(kFrame);
    world->Frame(kFrame);
    EXPECT_FALSE(marker);
    ASSERT_NE(Station(), nullptr);
    EXPECT_LT(glm::distance(Station()->transform().position(), markerAt), 1e-4f);
    EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 500.0f);
    EXPECT_EQ(GameStats::Of(*world).purchases, 0) << "a station brought back is no purchase";
  }
}

TEST_F(UnlockPlateTest, ErasingTheStoreBringsTheMarkerBackAtItsPrice) {
  world->Frame(kFrame);
  GameData::PlayerMoney(60.0f);
  Tap(marker->gameObject());
  ASSERT_NE(Station(), nullptr);

  // The erase has to come before Restart. With the purchase still saved, the new world would bring
  // back the station and remove the marker.
  store->DeleteAll();
  Restart();
  world->Frame(kFrame);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->text->text, "$ 50");
  EXPECT_EQ(Station(), nullptr);
}

TEST_F(UnlockPlateTest, ThePriceIsGreenWhileThePlayerCanPayAndRedOtherwise) {
  const struct {
    float money;
    glm::vec4 colour;
  } cases[] = {{0.0f, kRed}, {49.5f, kRed}, {50.0f, kGreen}, {5000.0f, kGreen}};
  // One marker lives through all the cases, so the third one also shows the colour changing on a
  // marker that was red.
  world->Frame(kFrame);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "money " << c.money);
    GameData::PlayerMoney(c.money);
    world->Frame(kFrame * 2.0f);  // at least one fixed step
    EXPECT_EQ(marker->text->color, c.colour);
  }
  // From the first frame, before any fixed step.
  GameData::PlayerMoney(50.0f);
  // The marker in hand is already green from the 5000 case and would prove nothing, so the check
  // needs a new one.
  Restart();
  world->Frame(0.001f);
  EXPECT_EQ(marker->text->color, kGreen);
}

TEST_F(UnlockPlateTest, ATapOnAnOnScreenControlOverTheMarkerBuysNothing) {
  auto* canvas = world->CreateObject("UI")->AddComponent<platform::Canvas>();
  platform::SceneObject* cover = world->CreateObject("Cover", &canvas->gameObject());
  auto* rect = cover->AddComponent<platform::UiRect>();
  // Anchors at opposite corners with no extra size stretch the cover over the whole canvas, so the
  // tap meets it wherever the marker appears on screen.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  cover->AddComponent<platform::Image>();
  world->Frame(kFrame);
  GameData::PlayerMoney(50.0f);

  Tap(marker->gameObject());
  EXPECT_TRUE(marker);
  EXPECT_FLOAT_EQ(GameData::PlayerMoney(), 50.0f);
  EXPECT_EQ(Station(), nullptr);

  // This half shows that the tap does reach the marker and the money does suffice, so the cover
  // alone stopped the first one.
  cover->SetActive(false);
  Tap(marker->gameObject());
  EXPECT_FALSE(marker) << "the same tap with the control gone buys the station";
}

}  // namespace
