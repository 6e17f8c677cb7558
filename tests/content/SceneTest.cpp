// The game's scene as a player meets it: every object a script names is where
// its path says, everything of a room is on screen, taps and drags reach what
// they should, and the view button switches the rooms.
#include "content/SceneFixture.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"
#include "cakes/CreamScript.h"
#include "content/Layout.h"
#include "content/Station.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/Guide.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateScript.h"
#include "kitchen/TableScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ServerManger.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace content::testing {
namespace {

using platform::SceneObject;

// The size in pixels that the checks below assume. PixelOf projects with the world's own screen
// size, so the two must agree for these bounds to mean anything.
constexpr glm::vec2 kScreen{540.0f, 960.0f};
constexpr float kTopBar = 100.0f;      // pixels the money counter and level bar take at the top
constexpr float kBottomBar = 150.0f;   // pixels the view button takes at the bottom

// Pixel y grows downwards, so the top bar raises the lower bound and the bottom bar cuts the upper
// one. With both bars a point passes from y = 100 to y = 960 - 150 = 810, edges included.
bool OnScreen(glm::vec2 p, float top = 0.0f, float bottom = 0.0f) {
  return p.x >= 0.0f && p.x <= kScreen.x && p.y >= top && p.y <= kScreen.y - bottom;
}

class SceneTest : public SceneFixture {
 protected:
  GameManager& manager() { return *GameManager::manger(); }
  // The index of the chosen plate, read from the manager's state dump and not from a member, so
  // the dump's "selected" key has to stay an integer.
  int Selected() {
    nlohmann::json state;
    manager().DumpState(state);
    return state["selected"].get<int>();
  }
  // The station's state as its dump reports it, to be compared with CakePlate's own constants such
  // as kIdle and kCooking.
  int StationState(const char* path) {
    nlohmann::json state;
    Find(path)->GetComponent<CakePlate>()->DumpState(state);
    return state["state"].get<int>();
  }
};

TEST_F(SceneTest, EveryNamedObjectIsWhereItsPathSays) {
  const char* paths[] = {
      "Kitchen/Camera",          "Kitchen/Table",          "Kitchen/Table/Anchor",  "Kitchen/Plates/Plate0",
      "Kitchen/Plates/Plate1",   "Kitchen/Plates/Plate2",  "Kitchen/Plates/Plate3", "Kitchen/Stations/Station0",
      "Kitchen/Stations/Station0/AnchorCake", "Kitchen/Shop/Display", "Kitchen/Shop/Point",
      "Kitchen/ToppingJar/Spout", "Dining/Camera",        "Dining/Counter/Slot0",  "Dining/Counter/Slot5",
      "Dining/Tables/Table0",    "UI/ViewButton",          "UI/Money",              "UI/Level",
      "UI/Kitchen",              "UI/Dining",              "UI/Kitchen/Hint0",      "UI/Kitchen/Hint1",
      "UI/Dining/Hint2",         "UI/Dining/Hint3",        "UI/Dining/Hint4",       "GameManager",
      "ItemManager",             "SoundEffectControl",     "ServerManger",          "Kitchen/Stations/Marker0",
      "Kitchen/Stations/Marker7", "UI/Kitchen/PlateShop",  "UI/Kitchen/PlateShop/Button"};
  for (const char* path : paths) EXPECT_NE(Find(path), nullptr) << path;
  EXPECT_NE(Find("Kitchen/Table")->GetComponent<TableScript>(), nullptr);
  EXPECT_NE(Find("Kitchen/Stations/Station0")->GetComponent<CakePlate>(), nullptr);
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(Find("Dining/Counter/Slot" + std::to_string(i))->GetComponent<CakeAnchor>(), nullptr) << i;
}

TEST_F(SceneTest, TheGameStartsInTheKitchenWithTheFirstHint) {
  GameManager& m = manager();
  // The sizes are asserted, not just expected, because the lines below index into both lists. The
  // lists run in parallel: entry 0 is the kitchen's camera and canvas, entry 1 the dining room's.
  ASSERT_EQ(m.AllCamera.size(), 2u);
  ASSERT_EQ(m.AllCanvas.size(), 2u);
  EXPECT_EQ(m.AllCamera[0].get(), Find("Kitchen/Camera"));
  EXPECT_EQ(m.AllCamera[1].get(), Find("Dining/Camera"));
  EXPECT_EQ(m.AllCanvas[0].get(), Find("UI/Kitchen"));
  EXPECT_EQ(m.AllCanvas[1].get(), Find("UI/Dining"));
  EXPECT_TRUE(m.main);
  EXPECT_EQ(&platform::Camera::Active(world)->gameObject(), Find("Kitchen/Camera"));
  EXPECT_TRUE(Find("UI/Kitchen")->activeInHierarchy());
  EXPECT_FALSE(Find("UI/Dining")->activeInHierarchy());
  EXPECT_EQ(m.Cake_WaitMade.size(), 4u);
  EXPECT_EQ(m.CakePrefab.size(), 3u);
  nlohmann::json guide;
  Guide::Instance()->DumpState(guide);
  // Exactly one hint has been shown, number 0; a second one appearing at the start would fail here
  // as well.
  EXPECT_EQ(guide["shown"], nlohmann::json::array({0}));
  // One sound for each value below kSoundCount, so a sound added to the enumeration needs its
  // entry in the scene too.
  EXPECT_EQ(SoundEffectControl::Instance()->AllSounds.size(), static_cast<size_t>(SoundEffectControl::kSoundCount));
}

TEST_F(SceneTest, TheLineUpTheStationAndTheDisplayShowBetweenTheBars) {
  // The order matters: the comparisons after the loop take plate 0, the station and the shop
  // display by their indices 0, 3 and 5. Add new points at the end.
  const std::pair<const char*, glm::vec3> points[] = {
      {"plate 0", manager().Cake_WaitMade[0]->transform().position()},
      {"plate 0's left rim", manager().Cake_WaitMade[0]->transform().position() - glm::vec3(1.0f, 0.0f, 0.0f)},
      {"plate 2", manager().Cake_WaitMade[2]->transform().position()},
      {"station", Find("Kitchen/Stations/Station0")->transform().position()},
      {"countdown", Find("Kitchen/Stations/Station0/Slider")->transform().position()},
      {"shop display", Find("Kitchen/Shop/Point")->transform().position()},
      {"decorations' start", Find("Kitchen/ToppingJar/Spout")->transform().position()},
  };
  for (const auto& [what, where] : points)
    EXPECT_TRUE(OnScreen(PixelOf(where), kTopBar, kBottomBar)) << what << " at " << PixelOf(where).x << ", "
                                                               << PixelOf(where).y;
  // From the bottom up: the row nearest, then the station, then the display.
  EXPECT_GT(PixelOf(points[0].second).y, PixelOf(points[3].second).y);
  // A larger pixel y is lower on the screen, so the station must lie below the display.
  EXPECT_GT(PixelOf(points[3].second).y, PixelOf(points[5].second).y);
  // The four plates placed in the row show whole, rim to rim.
  for (size_t i = 0; i < 4; ++i)
    for (float rim : {-1.0f, 1.0f}) {
      // A rim is taken as one world unit to either side of the plate's middle, along x.
      const glm::vec2 p = PixelOf(manager().Cake_WaitMade[i]->transform().position() + glm::vec3(rim, 0.0f, 0.0f));
      EXPECT_TRUE(OnScreen(p, kTopBar, kBottomBar)) << "plate " << i << "'s rim at " << p.x << ", " << p.y;
    }
}

TEST_F(SceneTest, TheCounterShowsInTheDiningRoom) {
  TapUi("UI/ViewButton");
  // PixelOf projects through whichever camera is active, so the room must really have changed
  // before the slots are measured; otherwise they would be checked against the kitchen's view.
  ASSERT_EQ(&platform::Camera::Active(world)->gameObject(), Find("Dining/Camera"));
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 p = PixelOf(Find("Dining/Counter/Slot" + std::to_string(i))->transform().position());
    EXPECT_TRUE(OnScreen(p, kTopBar, kBottomBar)) << "slot " << i << " at " << p.x << ", " << p.y;
  }
}

TEST_F(SceneTest, EveryPlateOfTheRowAnswersATap) {
  // Every tap aims at a different plate from the one before, so a tap that does nothing leaves the
  // old index and fails.
  for (int i = 3; i >= 0; --i) {
    Tap("Kitchen/Plates/Plate" + std::to_string(i));
    EXPECT_EQ(Selected(), i);
  }
}

TEST_F(SceneTest, APlatePastTheEdgeIsNotTappedAtItsMiddle) {
  // Slid as far left as it goes, the row has taken plate 0 past the left edge.
  Drag("Kitchen/Table", {-500.0f, 0.0f}, 20);
  // Confirms the drag reached the limit, and the next assertion that plate 0's middle has a
  // negative x. Without both, the tap below would land on the screen and prove nothing.
  ASSERT_FLOAT_EQ(TableScript::offset(), TableScript::kMinOffset);
  const glm::vec2 pixel = PixelOf("Kitchen/Plates/Plate0");
  ASSERT_LT(pixel.x, 0.0f);
  // Read after the drag, so that whatever the drag itself may have chosen is not blamed on the
  // tap.
  const int before = Selected();
  TapAt(pixel);
  EXPECT_EQ(Selected(), before) << "no finger presses off the screen";
}

TEST_F(SceneTest, APlateTheLineUpAddsAnswersATapByItsTemplateName) {
  manager().AddWaitMadeCake();
  SceneObject* added = manager().Cake_WaitMade.back().get();
  ASSERT_NE(added, nullptr);
  // The new plate stands at the root of the scene, not under Kitchen/Plates, so its path is not
  // built like those of the first four. The tap below therefore uses PathName.
  EXPECT_EQ(added->parent(), nullptr);
  EXPECT_EQ(added->name().rfind("Plate_", 0), 0u) << added->name();
  // It joins at the far end of the row: slid into view, as a player would.
  TableScript::offset() = TableScript::kMinOffset;
  // The offset was written directly and not by a drag, so the row is laid out again and a frame is
  // run before the tap is aimed at the plate's new place.
  manager().UpdateCakePlace();
  world.Frame(kFrame);
  Tap(added->PathName());
  EXPECT_EQ(manager().Curr_ChoseCake.get(), added);
}

TEST_F(SceneTest, DraggingLeftSlidesTheRowLeftAndNoFurtherThanItsLimit) {
  const glm::vec3 before = manager().Cake_WaitMade[1]->transform().position();
  // Ten moves of 12 pixels each. The tolerance of 40 further down accepts a slide between 80 and
  // 160 pixels to the left.
  Drag("Kitchen/Table", {-120.0f, 0.0f}, 10);
  const glm::vec3 after = manager().Cake_WaitMade[1]->transform().position();
  EXPECT_LT(PixelOf(after).x, PixelOf(before).x);
  // The row keeps up with the finger: within a third of the way either side.
  EXPECT_NEAR(PixelOf(after).x - PixelOf(before).x, -120.0f, 40.0f);

  // Both long drags ask for far more than the row can give, so the offset must stop exactly at its
  // limit on each side.
  Drag("Kitchen/Table", {-2000.0f, 0.0f}, 20);
  EXPECT_FLOAT_EQ(TableScript::offset(), TableScript::kMinOffset);
  Drag("Kitchen/Table", {3000.0f, 0.0f}, 20);
  EXPECT_FLOAT_EQ(TableScript::offset(), TableScript::kMaxOffset);
  // Pulled fully right, the plate is back at its starting x: the row begins the game at
  // kMaxOffset.
  EXPECT_FLOAT_EQ(manager().Cake_WaitMade[1]->transform().position().x, before.x);
}

TEST_F(SceneTest, TheEmptyPlateArcsUpToTheDisplayWhichPops) {
  // A Ref and not a plain pointer, because the plate is destroyed during the flight; the Ref then
  // tests false, which the loop and the check after it depend on.
  platform::Ref<SceneObject> plate = Find("Kitchen/Plates/Plate0");
  const SceneObject* display = Find("Kitchen/Shop/Display");
  const float start = plate->transform().position().y;
  const glm::vec3 point = Find("Kitchen/Shop/Point")->transform().position();
  // The straight distance from start to display, used below only to scale how close the last
  // sighting must be.
  const float flight = glm::distance(plate->transform().position(), point);
  Tap("Kitchen/Stations/Station0");
  float highest = start, smallestDisplay = display->transform().localScale().x;
  glm::vec3 last = plate->transform().position();
  // Three seconds at 60 frames each, enough for the flight, the plate's removal and the display's
  // pop. The extremes are gathered frame by frame because both the top of the arc and the smallest
  // scale pass quickly.
  for (int frame = 0; frame < 180; ++frame) {
    world.Frame(kFrame);
    if (plate) {
      last = plate->transform().position();
      highest = std::max(highest, last.y);
    }
    smallestDisplay = std::min(smallestDisplay, display->transform().localScale().x);
  }
  EXPECT_FALSE(plate) << "gone at the display";
  // A straight slide never rises above the higher of its two ends, so a full unit above that end
  // can only come from an arc.
  EXPECT_GT(highest, std::max(start, point.y) + 1.0f) << "an arc, not a slide";
  // Seen last in the frame before it went: near the display, for the length of its flight.
  EXPECT_LT(glm::distance(last, point), 0.15f * flight) << "it ended at the display";
  EXPECT_LT(smallestDisplay, 0.1f) << "the display popped";
  // The pop must be over by now: the display shrinks to almost nothing and then returns to its
  // resting scale, so repeated pops cannot leave it smaller.
  EXPECT_NEAR(display->transform().localScale().x, layout::kShopDisplayRestScale, 1e-4f);
}

TEST_F(SceneTest, TheViewButtonSwitchesRoomsAndNamesTheOtherOne) {
  // Looks the label up anew at each call, so it gives the text of the moment. The text names the
  // room the button leads to, not the one being shown.
  auto label = [&] { return Find("UI/ViewButton/Label")->GetComponent<platform::Text>()->text; };
  EXPECT_EQ(label(), "Dining room");
  TapUi("UI/ViewButton");
  EXPECT_FALSE(manager().main);
  EXPECT_FALSE(Find("UI/Kitchen")->activeInHierarchy());
  EXPECT_TRUE(Find("UI/Dining")->activeInHierarchy());
  EXPECT_EQ(label(), "Kitchen");
  TapUi("UI/ViewButton");
  EXPECT_TRUE(manager().main);
  EXPECT_EQ(&platform::Camera::Active(world)->gameObject(), Find("Kitchen/Camera"));
  EXPECT_EQ(label(), "Dining room");
}

TEST_F(SceneTest, EachRoomPlaysItsOwnTuneWhileItIsShown) {
  MusicManger* music = MusicManger::music();
  ASSERT_NE(music, nullptr);
  // True asks for the kitchen's tune, false for the dining room's.
  auto tune = [&](bool kitchen) { return music->tuneOf(kitchen)->GetComponent<platform::AudioSource>(); };
  EXPECT_TRUE(tune(true)->isPlaying());
  EXPECT_EQ(tune(true)->clip->name(), "KitchenTune");
  EXPECT_FALSE(tune(false)->isPlaying());
  TapUi("UI/ViewButton");
  // Paused and not stopped, so that coming back takes the tune up again. The dining room's tune,
  // by contrast, had not been playing at all before the first visit.
  EXPECT_TRUE(tune(true)->isPaused());
  EXPECT_TRUE(tune(false)->isPlaying());
  EXPECT_EQ(tune(false)->clip->name(), "DiningTune");
  TapUi("UI/ViewButton");
  EXPECT_TRUE(tune(true)->isPlaying());
  EXPECT_TRUE(tune(false)->isPaused());
}

TEST_F(SceneTest, TheStationCarriesItsToolsCountdownAndSparkle) {
  const CakePlate* station = Find("Kitchen/Stations/Station0")->GetComponent<CakePlate>();
  ASSERT_TRUE(station->Anchor_cake && station->Knife && station->Cream && station->Brush && station->Slider &&
              station->Particle && station->sprite);
  EXPECT_FALSE(station->Special);
  // The tools, the countdown and the sparkle all start switched off; a station at rest shows none
  // of them.
  for (const SceneObject* hidden : {station->Knife.get(), station->Cream.get(), station->Brush.get(),
                                    station->Slider.get(), station->Particle.get()})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  const SceneObject& cream = *station->Cream;
  EXPECT_NE(cream.GetComponent<CreamScript>(), nullptr);
  // The two checks that follow address the children by position, so their order is part of what
  // the scene must keep: the first is drawn with two materials, the second with one.
  ASSERT_GE(cream.childCount(), 2u);
  EXPECT_EQ(cream.GetChild(0)->GetComponent<platform::MeshRenderer>()->materialCount(), 2u);
  EXPECT_EQ(cream.GetChild(1)->GetComponent<platform::MeshRenderer>()->materialCount(), 1u);
  // The material must have the angle parameter by the very name CakePlate uses.
  EXPECT_TRUE(station->sprite->sharedMaterial()->HasFloat(CakePlate::kAngleParameter));
}

// The ready effect is switched on and off for every cake: its glints must play each time.
TEST_F(SceneTest, TheReadySparkleGlintsEveryTimeItShows) {
  SceneObject* sparkle = Find("Kitchen/Stations/Station0/Particle");
  const auto* glints = Find("Kitchen/Stations/Station0/Particle/Glints")->GetComponent<platform::ParticleSystem>();
  ASSERT_NE(glints, nullptr);
  // The second round is the real test: an effect that plays once and does not restart would pass
  // the first and fail here.
  for (int showing = 0; showing < 2; ++showing) {
    sparkle->SetActive(true);
    // Emission takes time, so a fifth of a second passes before particles are counted.
    world.Advance(0.2f);
    EXPECT_TRUE(glints->isEmitting()) << "showing " << showing;
    EXPECT_GT(glints->particleCount(), 0) << "showing " << showing;
    sparkle->SetActive(false);
    world.Frame(kFrame);
    // Hiding the parent must also clear the glints already in the air, or old ones would reappear
    // at the next showing.
    EXPECT_EQ(glints->particleCount(), 0);
  }
}

TEST_F(SceneTest, ASpecialStationCanBePutUpForATest) {
  SceneObject* special = AddSpecialStation(world);
  ASSERT_NE(special, nullptr);
  // The station's number is one ahead of the marker it replaces: Marker4 gives way to Station5.
  // The saved key read below keeps the marker's number.
  EXPECT_EQ(special->PathName(), "Kitchen/Stations/Station5") << "where marker 4 stood";
  EXPECT_TRUE(special->GetComponent<CakePlate>()->Special);
  // The marker is looked for only after a frame has run, which leaves time for its removal.
  world.Frame(kFrame);
  EXPECT_EQ(Find("Kitchen/Stations/Marker4"), nullptr);
  EXPECT_EQ(GameData::ReadData("CakePlate4"), 0) << "not bought: nothing saved";
  Tap("Kitchen/Stations/Station5");
  EXPECT_EQ(StationState("Kitchen/Stations/Station5"), CakePlate::kCooking);
  // The first station must stay idle, which shows that the tap reached the special station alone.
  EXPECT_EQ(StationState("Kitchen/Stations/Station0"), CakePlate::kIdle);
}

TEST_F(SceneTest, TheProgramOpensTheViewItIsAskedFor) {
  // A world of its own, built through the program's hooks instead of the fixture's, so that the
  // hooks themselves are tested. The scene has to be built before a view can be asked for.
  platform::World fresh;
  const platform::GameHooks hooks = Hooks();
  hooks.buildScene(fresh);
  hooks.showView(fresh, "dining");
  fresh.Frame(kFrame);
  fresh.Frame(kFrame);
  nlohmann::json state;
  hooks.describe(fresh, state);
  EXPECT_EQ(state["view"], "dining");
  // The description alone could be wrong, so the camera that is really active is compared as well.
  EXPECT_EQ(&platform::Camera::Active(fresh)->gameObject(), fresh.Find("Dining/Camera"));
}

}  // namespace
}  // namespace content::testing
