// Cooking stations: starting the selected cake, the countdown and its ring,
// sending the finished cake, the tutorial steps they move on, and the tools.
#include "kitchen/CakePlate.h"

#include "game/GameData.h"
#include "game/GameFixture.h"
#include "game/GameStats.h"
#include "platform/app/StateDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace gametest {
namespace {

using platform::SceneObject;

// Drives a station through taps and Timer() and checks it by its dump, its drawn ring and the cake
// it handles. A tap on an idle station takes the selected cake off its plate, Timer() then starts
// the countdown, and a tap on the ready station sends the cake and makes the station idle again.
// The tests call Timer() themselves, since a tap alone leaves the station cooking with no
// countdown running. The manager, plates and test cakes come from GameFixture, so Kitchen() has to
// run before anything is tapped.
class CakePlateTest : public GameFixture {
 protected:
  // A row of `plates` plates of kind 0 (special or not) and one station; after the first frame.
  CakePlate* Kitchen(int plates, bool specialCake = false, bool specialStation = false) {
    MakeManager(plates, {PlateTemplate("Plate", 0, specialCake)});
    CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f}, specialStation);
    // Lets the scene start, so the line-up and the station are ready when the caller taps.
    world.Frame(kFrame);
    return station;
  }
  // The dump shows the state as its number.
  static int State(const CakePlate& station) {
    const nlohmann::json state = Dump(station)["state"];
    EXPECT_TRUE(state.is_number_integer()) << state;
    return state.get<int>();
  }
  // Read from the sprite's material, so it is the angle drawn and not a number the station keeps
  // beside it.
  static float Angle(const CakePlate& station) { return station.sprite->material().GetFloat("_Angle"); }
};

TEST_F(CakePlateTest, ATapWithAnEmptyLineUpLeavesTheStationIdle) {
  CakePlate* station = Kitchen(0);
  Tap(station->gameObject());
  EXPECT_EQ(State(*station), CakePlate::kIdle);
  EXPECT_FALSE(station->CurrCake);
  EXPECT_EQ(GameStats::Of(world).cakes_started, 0);
}

TEST_F(CakePlateTest, ATapOnAnIdleStationStartsTheSelectedCakeThere) {
  CakePlate* station = Kitchen(2);
  SceneObject* plate = Row(0);
  // Fetched before the tap: starting takes the cake off its plate, and CakeOf(plate) would find
  // none afterwards.
  TestCake* cake = CakeOf(plate);
  Tap(station->gameObject());
  EXPECT_EQ(State(*station), CakePlate::kCooking);
  EXPECT_EQ(station->CurrCake.get(), &cake->gameObject());
  EXPECT_EQ(cake->starts, 1);
  EXPECT_EQ(cake->startedOn.get(), &station->gameObject());
  EXPECT_EQ(cake->gameObject().parent(), nullptr) << "the cake leaves its plate";
  EXPECT_EQ(GameStats::Of(world).cakes_started, 1);

  Tap(station->gameObject());  // cooking: taps do nothing
  EXPECT_EQ(State(*station), CakePlate::kCooking);
  // Two plates were lined up and the first tap used one. A second tap that took effect would leave
  // none.
  EXPECT_EQ(manager->Cake_WaitMade.size(), 1u);
  EXPECT_EQ(cake->sends, 0);
}

// One pairing of cake and station. Of the four, only a special cake on a plain station is refused.
struct SpecialCase {
  const char* name;
  bool specialCake;
  bool specialStation;
  bool starts;
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
  *os << (c.specialCake ? "special" : "plain") << " cake on a " << (c.specialStation ? "special" : "plain")
      << " station " << (c.starts ? "starts" : "is refused");
}

// One world per case of the special-cake rule.
class CakePlateSpecialTest : public CakePlateTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(CakePlateSpecialTest, TheStationStartsTheCakeOrThePlateShakesAndStaysSelected) {
  const auto [name, specialCake, specialStation, starts] = GetParam();
  CakePlate* station = Kitchen(2, specialCake, specialStation);
  SceneObject* plate = Row(0);
  // Noted before the tap, because a refused plate starts to move and this is where it must come
  // back to.
  const glm::vec3 rest = plate->transform().position();
  Tap(station->gameObject());

  EXPECT_EQ(State(*station), starts ? CakePlate::kCooking : CakePlate::kIdle);
  // Compares two truths: a started cake has left its plate, a refused one is still on it.
  EXPECT_EQ(CakeOf(plate) == nullptr, starts) << "the cake left its plate";
  auto* script = plate->GetComponent<PlateScript>();
  EXPECT_EQ(script->IsShake, !starts);
  if (!starts) {
    EXPECT_FALSE(station->CurrCake);
    EXPECT_EQ(manager->Curr_ChoseCake.get(), plate) << "the refused plate stays selected";
    EXPECT_TRUE(Outlined(plate));
    // The tap only sets the shake going; the offset along x is checked a frame later.
    world.Frame(kFrame);
    EXPECT_NE(plate->transform().position().x, rest.x) << "it shakes";
    // Half a second is enough for the shake to end, after which the plate must be back without
    // lasting drift.
    world.Advance(0.5f);
    ExpectNear(plate->transform().position(), rest, 1e-4f, "and comes back to rest");
  }
}

const SpecialCase kSpecialCases[] = {
    {"PlainCakePlainStation", false, false, true},
    {"SpecialCakePlainStation", true, false, false},
    {"SpecialCakeSpecialStation", true, true, true},
    {"PlainCakeSpecialStation", false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CakePlateSpecialTest, testing::ValuesIn(kSpecialCases),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST_F(CakePlateTest, TheCountdownFillsTheRingThenTheStationIsReady) {
  CakePlate* station = Kitchen(1);
  Tap(station->gameObject());
  // Given by the test in place of the cake's arrival; from here the ring is shown and starts to
  // fill.
  station->Timer(3.0f);
  EXPECT_TRUE(station->Slider->activeSelf());

  float last = 0.0f;
  while (State(*station) == CakePlate::kCooking) {
    world.Frame(kFrame);
    const float angle = Angle(*station);
    // The ring may stand still in a frame without a tick, but must never run backwards.
    EXPECT_GE(angle, last);
    last = angle;
    // Ends the test if the station stays in the cooking state, where the loop would otherwise
    // never finish.
    ASSERT_LT(world.time(), 10.0f) << "the countdown never ended";
  }
  // At least, not exactly: a tick adds a whole frame's time, so the last one can carry the wait
  // past 3 s and the angle past 360.
  EXPECT_GE(last, 360.0f);
  EXPECT_GE(Dump(*station)["WaitTime"].get<float>(), 3.0f);
  EXPECT_FALSE(station->Slider->activeSelf());
  EXPECT_TRUE(station->Particle->activeSelf());

  // Taken while the station still holds the cake; the tap that sends it clears CurrCake.
  TestCake* cake = station->CurrCake->GetComponent<TestCake>();
  Tap(station->gameObject());
  EXPECT_EQ(cake->sends, 1);
  ExpectNear(cake->sentTo, kShopPoint, 1e-4f, "sent to the shop display");
  EXPECT_EQ(State(*station), CakePlate::kIdle);
  EXPECT_FALSE(station->CurrCake);
  EXPECT_EQ(Angle(*station), 0.0f);
  EXPECT_FALSE(station->Particle->activeSelf());
  EXPECT_EQ(GameStats::Of(world).cakes_sent, 1);
}

// The dump shows the station as it is drawn: the ring's angle and whether the ring and
// the ready sparkle show, at each moment of one cake.
TEST_F(CakePlateTest, TheDumpShowsTheRingAndTheSparkleAsDrawn) {
  CakePlate* station = Kitchen(1);
  // One stage in the life of a single cake. The stages build on each other: each reach() goes on
  // from where the one before it stopped, so the order of the list matters.
  struct Moment {
    const char* name;
    std::function<void()> reach;
    // The upper bounds leave room for the step of a tick. With frames of 1/60 s, one tick of a 3 s
    // countdown turns the ring by 2 degrees, so a wait for 90 stops a little above it.
    float angleFrom, angleTo;  // degrees, both included
    bool ring, sparkle;
  };
  const Moment moments[] = {
      {"idle", [] {}, 0.0f, 0.0f, false, false},
      {"started, not landed", [&] { Tap(station->gameObject()); }, 0.0f, 0.0f, false, false},
      {"a quarter of the countdown",
       [&] {
         // Starts the countdown, then runs until a quarter has passed. The time limit ends the
         // loop if the ring never moves, and the checks below then fail.
         station->Timer(3.0f);
         while (Angle(*station) < 90.0f && world.time() < 10.0f) world.Frame(kFrame);
       },
       90.0f, 100.0f, true, false},
      {"ready",
       [&] {
         while (State(*station) != CakePlate::kReady && world.time() < 10.0f) world.Frame(kFrame);
       },
       360.0f, 370.0f, false, true},
      {"sent", [&] { Tap(station->gameObject()); }, 0.0f, 0.0f, false, false},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    m.reach();
    const nlohmann::json dump = Dump(*station);
    const nlohmann::json angle = dump["ring"]["angle"];
    ASSERT_TRUE(angle.is_number()) << dump;
    EXPECT_GE(angle.get<double>(), m.angleFrom);
    EXPECT_LE(angle.get<double>(), m.angleTo);
    // Exact equality works because the expected angle goes through the same rounding as the dump.
    EXPECT_EQ(angle.get<double>(), platform::DumpRounded(Angle(*station))) << "the drawn angle, rounded";
    EXPECT_EQ(dump["ring"]["shown"], m.ring);
    EXPECT_EQ(dump["sparkle"], m.sparkle);
  }
}

// Each tick adds the frame's time, so the countdown runs at the pace of the ticks
// that fall in the frames, not at the tick period.
TEST_F(CakePlateTest, EachTickAddsTheFrameTimeNotTheTickPeriod) {
  struct Case {
    float frame;
    float seconds;
  };
  CakePlate* station = Kitchen(1);
  Tap(station->gameObject());
  for (const Case c : {Case{1.0f / 60.0f, 1.2f}, Case{0.01f, 1.2f}, Case{0.04f, 1.2f}}) {
    // Starts a new wait from zero for each case. 100 s is far more than the cases use, so the
    // station never becomes ready in between.
    station->Timer(100.0f);
    // Rounded, since the division may land just under a whole number: 72 frames of 1/60 s, 120 of
    // 0.01 s, 30 of 0.04 s.
    const int frames = static_cast<int>(std::lround(c.seconds / c.frame));
    for (int i = 0; i < frames; ++i) world.Frame(c.frame);
    // Ticks are due every 0.02 s; a frame runs every tick that has fallen due in it.
    const float ticks = std::floor(c.seconds / CakePlate::kTickPeriod);
    // 1.2 s holds 60 ticks, whatever the frame length. At 0.01 s a frame they add up to 0.6 s of
    // waiting, at 1/60 s to 1.0 s, and at 0.04 s, where two ticks share a frame, to 2.4 s.
    const float expected = ticks * c.frame;
    const float waited = Dump(*station)["WaitTime"].get<float>();
    // Two ticks of slack, for one that falls on the edge of the measured span.
    EXPECT_NEAR(waited, expected, 2.0f * c.frame) << "frames of " << c.frame << " s";
    EXPECT_NEAR(Angle(*station), waited / 100.0f * 360.0f, 1e-3f);
  }
}

// The saved step moves on with the player's taps, while the hint for the next step can appear
// earlier, as it does here when the countdown ends.
TEST_F(CakePlateTest, TheFirstCakeMovesTheTutorialThroughStepsOneAndTwo) {
  CakePlate* station = Kitchen(1);
  Guide* guide = MakeGuide();
  world.Frame(kFrame);
  ASSERT_EQ(GameData::GuideStep(), 0);
  EXPECT_TRUE(guide->AllImage[0]->activeSelf());

  Tap(station->gameObject());
  EXPECT_EQ(GameData::GuideStep(), 1);
  EXPECT_FALSE(guide->AllImage[0]->activeSelf());

  station->Timer(0.1f);
  // Longer than the 0.1 s asked for, because the countdown lags the clock when frames are shorter
  // than a tick: at 1/60 s a frame it needs six ticks, or 0.12 s.
  world.Advance(0.3f);
  EXPECT_TRUE(guide->AllImage[0]->activeSelf()) << "step 2 starts when the countdown ends";
  // Showing the hint finishes nothing; the step is saved as done when the cake is sent.
  EXPECT_EQ(GameData::GuideStep(), 1);

  Tap(station->gameObject());
  EXPECT_EQ(GameData::GuideStep(), 2);
  EXPECT_FALSE(guide->AllImage[0]->activeSelf());
  EXPECT_TRUE(guide->AllImage[1]->activeSelf()) << "step 3 follows at once";
}

// Repeats the start, the countdown and the sending of the test above, so it passes each point
// where a station moved the tutorial on.
TEST_F(CakePlateTest, AFinishedTutorialIsLeftAlone) {
  CakePlate* station = Kitchen(1);
  Guide* guide = MakeGuide();
  GameData::GuideStep(7);
  world.Frame(kFrame);
  Tap(station->gameObject());
  station->Timer(0.1f);
  world.Advance(0.3f);
  Tap(station->gameObject());
  EXPECT_EQ(GameData::GuideStep(), 7);
  for (const auto& hint : guide->AllImage) EXPECT_FALSE(hint->activeSelf());
}

// The position returns for all three tools, but the knife keeps the turn its animation left it
// with.
TEST_F(CakePlateTest, PuttingTheToolsBackRestoresTheNozzleAndBrushButNotTheKnifesTurn) {
  MakeManager(0, {PlateTemplate("Plate", 0)});
  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  // A tool with its resting place and turn. turnRestored says which of the two turns to expect
  // after the tools are put back.
  struct Tool {
    SceneObject* object;
    glm::vec3 restTurn;
    bool turnRestored;
    glm::vec3 rest{0.0f};
  };
  // The resting turns differ from one another and from the animation's, so a tool given another's
  // turn, or left unturned, is noticed.
  std::vector<Tool> tools = {{station->Knife.get(), {0.0f, 0.0f, 45.0f}, false},
                             {station->Cream.get(), {10.0f, 20.0f, 0.0f}, true},
                             {station->Brush.get(), {0.0f, 300.0f, 15.0f}, true}};
  // Has to come before the first frame, as the station takes the resting pose from what it finds
  // there.
  for (Tool& t : tools) {
    t.object->transform().SetEulerAngles(t.restTurn);
    t.rest = t.object->transform().position();
  }
  world.Frame(kFrame);  // the station records where its tools rest

  const glm::vec3 animationTurn{0.0f, 90.0f, 30.0f};
  // Moves the tools away as a decorating animation would, with an offset on each axis so that a
  // coordinate left out shows up.
  for (Tool& t : tools) {
    t.object->transform().SetPosition(t.rest + glm::vec3(2.0f, 3.0f, -1.0f));
    t.object->transform().SetEulerAngles(animationTurn);
  }
  station->UpdateToolState();
  for (const Tool& t : tools) {
    ExpectNear(t.object->transform().position(), t.rest, 1e-4f, t.object->name());
    ExpectNear(t.object->transform().eulerAngles(), t.turnRestored ? t.restTurn : animationTurn, 1e-3f,
               t.object->name());
    // Putting a tool back also hides it.
    EXPECT_FALSE(t.object->activeSelf()) << t.object->name();
  }
}

TEST_F(CakePlateTest, ATapOverAnOnScreenControlIsIgnored) {
  CakePlate* station = Kitchen(1);
  MakeScreenCover();
  // The same tap on the same kind of kitchen starts a cake in the tests above; the cover is the
  // one difference.
  Tap(station->gameObject());
  EXPECT_EQ(State(*station), CakePlate::kIdle);
  // The plate is still in the line-up, so the tap did not use up the selected cake either.
  EXPECT_EQ(manager->Cake_WaitMade.size(), 1u);
}

}  // namespace
}  // namespace gametest
