// The game manager: the line-up it builds and keeps, the view switch, the shop
// display's pop, the hand-over of finished cakes, and the debug key.
#include "game/GameManager.h"

#include "audio/SoundEffectControl.h"
#include "game/GameData.h"
#include "game/GameFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherSdk.h"
#include "restaurant/ServerManger.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>

namespace gametest {
namespace {

using platform::SceneObject;
using platform::Template;

// Adds three plate kinds and two read-only looks at the scene to GameFixture. SetUp only fills the
// kinds; each test calls MakeManager itself, so that it can write the save first. MakeManager's
// first argument is the number of plates standing in the scene's row, to which the start adds the
// number saved with AddplateNumber.
class GameManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    kinds = {PlateTemplate("Plate_A", 0), PlateTemplate("Plate_B", 1), PlateTemplate("Plate_C", 2)};
  }
  // The x of every visible plate, in row order.
  std::vector<float> RowX() const {
    std::vector<float> xs;
    for (const auto& plate : manager->Cake_WaitMade) xs.push_back(plate->transform().position().x);
    return xs;
  }
  // Looks at root objects only, so a plate with a parent is not counted, while a hidden one is.
  // Objects already marked for destruction are skipped although the world still lists them.
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (SceneObject* root : world.roots())
      if (root->name() == name && !root->destroyPending()) ++n;
    return n;
  }

  std::vector<Template> kinds;
};

// --- the weighted choice ------------------------------------------------------------------------

TEST(GameManagerDrawTest, EachDrawFallsToTheKindWhoseWeightItLiesIn) {
  // The weights of three kinds are 25, 10, 20: draws 0..24, 25..34 and 35..54.
  for (int r = 0; r < 55; ++r) {
    // The upper bounds are exclusive: draw 24 still gives kind 0, 25 gives kind 1, 34 gives kind 1
    // and 35 gives kind 2.
    const int expected = r < 25 ? 0 : r < 35 ? 1 : 2;
    EXPECT_EQ(GameManager::IndexForDraw(r, 3), expected) << "draw " << r;
  }
  EXPECT_EQ(GameManager::IndexForDraw(0, 0), 0) << "no kinds: total weight 0";
  EXPECT_EQ(GameManager::IndexForDraw(0, 1), 0);
}

// The weights add up to 55, so 5500 draws give 100 per unit of weight: 2500, 1000 and 2000. The
// tolerances are more than five standard deviations wide (about 37, 29 and 36 draws), so a correct
// draw practically never fails here.
TEST_F(GameManagerTest, KindsAreDrawnInProportionToTheirWeights) {
  MakeManager(1, kinds);
  constexpr int kDraws = 5500;
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[manager->Getindex()];
  // Must come before the lookups below, because operator[] on a map adds a zero entry for a
  // missing key and would change the size.
  ASSERT_EQ(counts.size(), 3u) << "only the three available kinds";
  EXPECT_NEAR(counts[0], 2500, 200);
  EXPECT_NEAR(counts[1], 1000, 150);
  EXPECT_NEAR(counts[2], 2000, 200);
}

// --- start ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, StartShowsSixPlatesAndHidesTheRest) {
  // Saved before the first frame, since the start reads it. Four scene plates and three saved ones
  // make seven: six fill the row and the seventh goes hidden into Cake_Spare.
  GameData::AddplateNumber(3);
  MakeManager(4, kinds);
  world.Frame(kFrame);

  EXPECT_TRUE(manager->main);
  EXPECT_EQ(world.targetFrameRate, GameManager::kFrameRate);
  ASSERT_EQ(manager->Cake_WaitMade.size(), 6u);
  ASSERT_EQ(manager->Cake_Spare.size(), 1u);
  EXPECT_FALSE(manager->Cake_Spare[0]->activeSelf());
  EXPECT_EQ(manager->Curr_ChoseCake.get(), Row(0));
  for (size_t i = 0; i < 6; ++i) {
    const bool selected = i == 0;
    // Slots stand 2.4 apart, so slot 5 is at x = 12. The selected plate is raised by 0.4, which
    // sets it apart even without its outline.
    ExpectNear(Row(i)->transform().position(), {2.4f * static_cast<float>(i), selected ? 0.4f : 0.0f, 0.0f}, 1e-4f,
               "slot " + std::to_string(i));
    EXPECT_EQ(Outlined(Row(i)), selected) << "slot " << i;
  }
}

// The two saved plates are not built when the scene has no plate to begin the row with, so neither
// the row nor the spares get one.
TEST_F(GameManagerTest, AnEmptySceneRowGetsNoPlatesAndNoSelection) {
  GameData::AddplateNumber(2);
  MakeManager(0, kinds);
  world.Frame(kFrame);
  EXPECT_TRUE(manager->Cake_WaitMade.empty());
  EXPECT_TRUE(manager->Cake_Spare.empty());
  EXPECT_FALSE(manager->Curr_ChoseCake);
  manager->CloseOutline();  // nothing selected: nothing happens
  manager->TureupOutline();
}

struct LevelCase {
  const char* name;
  int level;     // saved
  int unlocked;  // lockable kinds available after the start
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << " unlocks " << c.unlocked; }

class GameManagerLevelTest : public GameManagerTest, public testing::WithParamInterface<LevelCase> {};

// The saved level counts from 0, and the start unlocks level / 2 kinds, at most as many as there
// are: level 3 gives 1, level 9 would give 4 but stops at the 2 lockable kinds.
TEST_P(GameManagerLevelTest, EarlierLevelsUnlockEverySecondKindAfterTheStartPlates) {
  const auto [name, level, unlocked] = GetParam();
  GameData::CurrLevel(level);
  // With the one scene plate this makes the nine plates counted at the end. Only six fit the row;
  // CountNamed finds the three hidden ones as well.
  GameData::AddplateNumber(8);
  MakeManager(1, {kinds[0]}, {kinds[1], kinds[2]});
  world.Frame(kFrame);

  ASSERT_EQ(manager->CakePrefab.size(), 1u + static_cast<size_t>(unlocked)) << "level " << level;
  // Unlocked kinds are appended behind the base kind in the order of the lockable list, so a wrong
  // order fails here even when the count is right.
  for (int k = 0; k < unlocked; ++k) EXPECT_EQ(manager->CakePrefab[1 + static_cast<size_t>(k)].name, kinds[1 + k].name);
  // The start's plates come from the base kinds alone.
  EXPECT_EQ(CountNamed("Plate_A"), 9);
}

const LevelCase kLevels[] = {
    {"First", 0, 0},  {"Second", 1, 0}, {"Third", 2, 1},     {"Fourth", 3, 1},
    {"Fifth", 4, 2},  {"Sixth", 5, 2},  {"PastTheKinds", 9, 2},
    {"Negative", -1, 0},             // read as the first
    {"LastInt", INT_MAX, 2},         // once per lockable kind, not once per level
};

// The case name becomes part of the test's name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerLevelTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// At level 1 the start unlocks 1 / 2 = 0 kinds, which leaves only the base kind. UnlockCake then
// takes the lockable kind at index 1 / 2 = 0, Plate_B. It expects the saved level to be still the
// old one when it is called.
TEST_F(GameManagerTest, ALevelUpRewardAddsTheNextLockedKindWhileThereIsOne) {
  GameData::CurrLevel(1);
  MakeManager(1, {kinds[0]}, {kinds[1], kinds[2]});
  world.Frame(kFrame);
  manager->UnlockCake();  // rising from level 1 (odd) to 2
  ASSERT_EQ(manager->CakePrefab.size(), 2u);
  EXPECT_EQ(manager->CakePrefab[1].name, "Plate_B");
  GameData::CurrLevel(5);
  manager->UnlockCake();  // 5 / 2 = 2: no third locked kind
  EXPECT_EQ(manager->CakePrefab.size(), 2u);
}

// --- the row ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, APlateAddedToAFullRowWaitsHiddenUntilRoomIsMade) {
  MakeManager(6, kinds);
  world.Frame(kFrame);
  manager->AddWaitMadeCake();
  ASSERT_EQ(manager->Cake_Spare.size(), 1u);
  // Held as a raw pointer because the plate later moves from Cake_Spare to Cake_WaitMade, and the
  // test has to recognise the same object there.
  SceneObject* hidden = manager->Cake_Spare[0].get();
  EXPECT_FALSE(hidden->activeSelf());

  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  world.Frame(kFrame);
  Tap(station->gameObject());
  EXPECT_EQ(manager->Cake_WaitMade.size(), 5u);
  world.Advance(1.0f);  // SetNextCake: the hidden plate shows one slot beyond its own
  ASSERT_EQ(manager->Cake_WaitMade.size(), 6u);
  EXPECT_EQ(Row(5), hidden);
  EXPECT_TRUE(hidden->activeSelf());
  // The plate has index 5 but appears at 2.4 * 6 = 14.4, since the gap left by the started plate
  // is still open. It slides to 2.4 * 5 = 12 once the row closes up.
  EXPECT_NEAR(hidden->transform().position().x, 2.4f * 6, 1e-4f);
  world.Advance(3.0f);  // the started plate has reached the display; the row has closed up
  EXPECT_NEAR(hidden->transform().position().x, 2.4f * 5, 1e-4f);
}

TEST_F(GameManagerTest, APlateAddedWhileACakeStartsLetsTheRowHoldSevenUntilPlatesLeave) {
  GameData::AddplateNumber(2);
  MakeManager(6, kinds);
  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  world.Frame(kFrame);
  ASSERT_EQ(manager->Cake_Spare.size(), 2u);

  Tap(station->gameObject());      // plate 0 starts: 5 left
  manager->AddWaitMadeCake();      // a cleaned table: room for it, 6
  ASSERT_EQ(manager->Cake_WaitMade.size(), 6u);
  world.Advance(1.0f);             // SetNextCake moves a hidden plate in anyway
  // SetNextCake does not look at the limit of six, which AddWaitMadeCake and UpdatePlace do keep.
  // One of the two hidden plates therefore becomes the seventh in the row, and the other has to
  // wait until the row is below six.
  ASSERT_EQ(manager->Cake_WaitMade.size(), 7u);
  EXPECT_EQ(manager->Cake_Spare.size(), 1u);
  EXPECT_NEAR(Row(6)->transform().position().x, 2.4f * 7, 1e-4f);
  world.Advance(3.0f);             // UpdatePlace: no room for the last hidden plate; all seven slide to their slots
  EXPECT_EQ(manager->Cake_WaitMade.size(), 7u);
  EXPECT_EQ(manager->Cake_Spare.size(), 1u);
  const std::vector<float> xs = RowX();
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 2.4f * static_cast<float>(i), 1e-4f) << "slot " << i;
}

TEST_F(GameManagerTest, StartingPlateThreeLeavesAGapUntilItReachesTheDisplay) {
  MakeManager(6, kinds);
  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  world.Frame(kFrame);
  // Remembered before the tap on the station, because Row(3) names the next plate as soon as this
  // one leaves the row.
  SceneObject* third = Row(3);
  Tap(*third);
  EXPECT_EQ(manager->Curr_ChoseCake.get(), third);
  EXPECT_FALSE(Outlined(Row(0)));
  EXPECT_NEAR(Row(0)->transform().position().y, 0.0f, 1e-4f) << "plate 0 went down again";

  Tap(station->gameObject());
  // The moment of the start, against which the loop below measures. It steps frame by frame to 1.9
  // s, late enough for the new selection at 1 s but before the row closes up.
  const double started = world.timeExact();
  ASSERT_EQ(manager->Cake_WaitMade.size(), 5u);
  EXPECT_EQ(CakeOf(third), nullptr) << "the cake has left its plate";
  EXPECT_FALSE(manager->Curr_ChoseCake);

  world.Advance(0.9f);
  EXPECT_FALSE(manager->Curr_ChoseCake);
  world.Advance(0.2f);
  EXPECT_EQ(manager->Curr_ChoseCake.get(), Row(0)) << "1 s after the start plate 0 is selected";
  EXPECT_TRUE(Outlined(Row(0)));
  EXPECT_NEAR(Row(0)->transform().position().y, 0.4f, 1e-4f);

  while (world.timeExact() < started + 1.9) world.Frame(kFrame);
  // Row(3) is now the plate that used to be fourth in index order, at 2.4 * 4 = 9.6. It may move
  // to 7.2 only after the started plate has arrived.
  EXPECT_NEAR(Row(3)->transform().position().x, 2.4f * 4, 1e-4f) << "the gap stays while the plate flies";
  world.Advance(1.5f);
  const std::vector<float> xs = RowX();
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 2.4f * static_cast<float>(i), 1e-4f) << "slot " << i;
}

// For one second after a start nothing is selected. A second station tapped in that time must
// still get a cake, so StartMakeCake falls back on plate 0 and raises it without giving it an
// outline.
TEST_F(GameManagerTest, AStationTapWithNothingSelectedStartsPlateZeroRaisedButNotOutlined) {
  MakeManager(3, kinds);
  CakePlate* first = MakeStation("Station0", {0.0f, -4.0f, 0.0f});
  CakePlate* second = MakeStation("Station1", {5.0f, -4.0f, 0.0f});
  world.Frame(kFrame);
  Tap(first->gameObject());
  ASSERT_FALSE(manager->Curr_ChoseCake);
  SceneObject* next = Row(0);
  // Fetched before the second tap: the cake leaves its plate when it starts, and CakeOf would then
  // return null.
  TestCake* cake = CakeOf(next);
  ASSERT_NE(cake, nullptr);

  Tap(second->gameObject());
  EXPECT_EQ(cake->starts, 1);
  EXPECT_EQ(cake->startedOn.get(), &second->gameObject());
  EXPECT_NEAR(next->transform().position().y, 0.4f, 1e-4f);
  EXPECT_FALSE(Outlined(next));
  EXPECT_EQ(manager->Cake_WaitMade.size(), 1u);
}

TEST_F(GameManagerTest, AStationTapWithAnEmptyRowStartsNothing) {
  MakeManager(0, kinds);
  world.Frame(kFrame);
  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  // Called directly, not through a tap, so that the null result for an empty row can be checked.
  EXPECT_EQ(manager->StartMakeCake(&station->gameObject(), false), nullptr);
  manager->SetNextCake();  // nothing to select: nothing happens
  EXPECT_FALSE(manager->Curr_ChoseCake);
}

// SetNextCake selects plate 0 even if the player has picked another plate meanwhile. It has to
// lower the picked one and take its outline away, or two plates would stand raised.
TEST_F(GameManagerTest, APlatePickedBeforeTheNextSelectionGoesDownAgain) {
  MakeManager(4, kinds);
  CakePlate* station = MakeStation("Station", {0.0f, -4.0f, 0.0f});
  world.Frame(kFrame);
  Tap(station->gameObject());
  SceneObject* picked = Row(2);
  Tap(*picked);  // within the second before SetNextCake
  world.Advance(1.0f);
  EXPECT_EQ(manager->Curr_ChoseCake.get(), Row(0));
  EXPECT_NEAR(picked->transform().position().y, 0.0f, 1e-4f) << "only one plate stands raised";
  EXPECT_FALSE(Outlined(picked));
}

// Selecting sets a plate to a height and does not add to it: a second raise would put it at 0.8,
// and a toggle would drop it to 0.
TEST_F(GameManagerTest, TappingTheSelectedPlateAgainLeavesItWhereItWas) {
  MakeManager(2, kinds);
  world.Frame(kFrame);
  Tap(*Row(0));
  Tap(*Row(0));
  EXPECT_NEAR(Row(0)->transform().position().y, 0.4f, 1e-4f);
  EXPECT_TRUE(Outlined(Row(0)));
}

// The selection has to outlast CloseOutline, since TureupOutline is not told which plate to
// outline.
TEST_F(GameManagerTest, ClosingAndTurningTheOutlineBackOnLeavesTheSelectedPlateOutlined) {
  MakeManager(2, kinds);
  world.Frame(kFrame);
  manager->CloseOutline();
  EXPECT_FALSE(Outlined(Row(0)));
  manager->TureupOutline();
  EXPECT_TRUE(Outlined(Row(0)));
  EXPECT_FALSE(Outlined(Row(1)));
}

// --- views -------------------------------------------------------------------------------------------

class GameManagerViewTest : public GameManagerTest {
 protected:
  // A configured sound service: eleven short clips and a sound template.
  void MakeSounds() {
    // The name registered here must match the one given to SoundPrefab below, as the template is
    // looked up by it.
    world.RegisterTemplate("Sound", [](platform::World& w) {
      SceneObject* o = w.CreateObject("Sound");
      o->AddComponent<platform::AudioSource>();
      return o;
    });
    platform::World::Build build(world);
    auto* sounds = world.CreateObject("Sounds")->AddComponent<SoundEffectControl>();
    for (int i = 0; i < SoundEffectControl::kSoundCount; ++i)
      sounds->AllSounds.push_back(
          std::make_shared<platform::AudioClip>("sound" + std::to_string(i), 1000, std::vector<float>(200, 0.0f)));
    sounds->SoundPrefab = Template{"Sound"};
  }
  // The sources now playing clip `index`.
  std::vector<platform::AudioSource*> Playing(int index) const {
    // Clips are recognised by the names MakeSounds gives them. A source may have no clip, so the
    // pointer is tested before the name is read.
    std::vector<platform::AudioSource*> found;
    for (auto* source : world.FindComponents<platform::AudioSource>())
      if (source->isPlaying() && source->clip && source->clip->name() == "sound" + std::to_string(index))
        found.push_back(source);
    return found;
  }
};

TEST_F(GameManagerViewTest, TwoSwitchesReturnToTheKitchenEachWithItsSoundAndTheRowAtRest) {
  MakeSounds();
  MakeManager(3, kinds);
  world.Frame(kFrame);
  // Both cameras are fetched once, before any switch, so that the expectations in the loop name
  // fixed objects whichever view is shown.
  SceneObject* kitchenCamera = manager->AllCamera[0].get();
  SceneObject* diningCamera = manager->AllCamera[1].get();

  struct Expect {
    bool main;
    SceneObject* shownCamera;
  };
  for (const Expect& e : {Expect{false, diningCamera}, Expect{true, kitchenCamera}}) {
    // The row's drag offset is static and shared with the manager. It is set to -3 in each pass so
    // that the row is truly out of place and ChangeScene has something to put back.
    TableScript::offset() = -3.0f;
    manager->UpdateCakePlace();  // as if the row had been dragged
    manager->ChangeScene();
    EXPECT_EQ(manager->main, e.main);
    EXPECT_EQ(kitchenCamera->activeSelf(), e.main);
    EXPECT_EQ(diningCamera->activeSelf(), !e.main);
    EXPECT_EQ(manager->AllCanvas[0]->activeSelf(), e.main);
    EXPECT_EQ(manager->AllCanvas[1]->activeSelf(), !e.main);

    const std::vector<platform::AudioSource*> sounds = Playing(SoundEffectControl::kViewSwitch);
    ASSERT_EQ(sounds.size(), 1u);
    // The switch sound is placed 4 units along z from the camera that has just been turned on, so
    // it is heard in the new view. A position taken from the old camera would fail here.
    ExpectNear(sounds[0]->transform().position(), e.shownCamera->transform().position() + glm::vec3(0, 0, 4), 1e-4f);
    EXPECT_FLOAT_EQ(sounds[0]->volume, 0.5f);

    EXPECT_EQ(TableScript::offset(), 0.0f);
    for (size_t i = 0; i < 3; ++i)
      ExpectNear(Row(i)->transform().position(), {2.4f * static_cast<float>(i), i == 0 ? 0.4f : 0.0f, 0.0f}, 1e-4f);
    // The dining-room camera's place is given in either view.
    ExpectNear(manager->CameraPos(), kDiningCameraAt, 1e-4f);
    // Lets the short clip run out. Otherwise the next pass could find this sound still playing
    // beside its own, and the count of one would fail.
    world.Advance(1.0f);
  }
}

// GuideStep holds the number of finished steps, so step 3 is running while it is 2. Only that
// value moves on to 3; a switch at an earlier or later step leaves the count as it was.
TEST_F(GameManagerViewTest, OnlyASwitchDuringStepThreeMovesTheTutorialOn) {
  MakeManager(1, kinds);
  Guide* guide = MakeGuide();
  world.Frame(kFrame);
  struct Case {
    int before;
    int after;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 3}, Case{4, 4}, Case{7, 7}}) {
    // Written after the first frame, because the start of an unfinished tutorial sets the step
    // back to 0.
    GameData::GuideStep(c.before);
    // Shows step 3's hint first. Without this the hint would be hidden from the beginning and the
    // check that it goes would prove nothing.
    if (c.before == 2) guide->StartStep3();
    // The view is not reset between cases. The case with step 2 is the third switch and so goes
    // from the kitchen to the dining room; adding or reordering cases can change that direction.
    manager->ChangeScene();
    EXPECT_EQ(GameData::GuideStep(), c.after) << "from " << c.before;
    if (c.before == 2) {
      EXPECT_FALSE(guide->AllImage[1]->activeSelf()) << "step 3's hint goes";
      EXPECT_TRUE(guide->AllImage[2]->activeSelf()) << "step 4's hint shows";
    }
  }
}

// --- shop display, finished cakes, haptics ---------------------------------------------------------

TEST_F(GameManagerTest, TheShopDisplayPopsFromNothingToItsSize) {
  MakeManager(1, kinds);
  world.Frame(kFrame);
  manager->PlayShopAnimation();
  // Checked before any time passes: the call itself has to set the scale to zero, or the display
  // would flash at full size for a frame.
  EXPECT_EQ(manager->ShopUi->transform().localScale(), glm::vec3(0.0f));
  world.Advance(0.4f);
  const float midway = manager->ShopUi->transform().localScale().x;
  EXPECT_GT(midway, 0.0f);
  // Brings the total to 0.85 s, by which time the pop has ended and the scale rests at 0.46.
  world.Advance(0.45f);
  ExpectNear(manager->ShopUi->transform().localScale(), glm::vec3(0.46f), 1e-4f);
}

TEST_F(GameManagerTest, AFinishedCakeIsBackAtFullSizeAndWithTheServiceManager) {
  world.RegisterTemplate("CounterPlate", [](platform::World& w) { return w.CreateObject("CounterPlate"); });
  {
    platform::World::Build build(world);
    world.CreateObject("Service")->AddComponent<ServerManger>()->CakePlate = Template{"CounterPlate"};
  }
  MakeManager(1, kinds);
  world.Frame(kFrame);
  SceneObject* cake = world.CreateObject("FinishedCake");
  // A scale other than 1, so that the check after AddCake can tell a reset from a cake that was
  // never shrunk.
  cake->transform().SetLocalScale(glm::vec3(0.4f));
  manager->AddCake(cake);
  EXPECT_EQ(cake->transform().localScale(), glm::vec3(1.0f));
  ServerManger* service = ServerManger::Insetance();
  ASSERT_NE(service, nullptr);
  ASSERT_EQ(service->spareCakes().size(), 1u) << "no counter slot: kept as a spare";
  EXPECT_TRUE(cake->transform().IsChildOf(service->spareCakes()[0]->transform()));
}

TEST_F(GameManagerTest, AShakeIsOneWarningPulse) {
  MakeManager(1, kinds);
  // Compared as a difference, so pulses requested earlier in the same world do not matter.
  const int64_t before = platform::Haptics::Of(world).pulsesRequested();
  manager->Ishake();
  EXPECT_EQ(platform::Haptics::Of(world).pulsesRequested(), before + 1);
}

// --- one manager ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, ASecondManagerDestroysItsOwnObjectButStillInitialisesTheSdk) {
  GameData::AddplateNumber(1);
  MakeManager(2, kinds);
  SceneObject* second = world.CreateObject("SecondManager");
  // The second manager gets kinds of its own, so that a missing line-up is due to its giving way
  // and not to a lack of kinds. The row of three is the first manager's two scene plates and one
  // saved.
  second->AddComponent<GameManager>()->CakePrefab = kinds;
  world.Frame(kFrame);

  EXPECT_EQ(GameManager::manger(), manager);
  EXPECT_EQ(world.Find("SecondManager"), nullptr);
  EXPECT_EQ(platform::PublisherSdk::Of(world).initializeCalls(), 2);
  EXPECT_TRUE(manager->gameObject().keepAcrossLoads());
  EXPECT_EQ(manager->Cake_WaitMade.size(), 3u) << "only the first manager built a line-up";
}

TEST_F(GameManagerTest, ANewWorldHasNoManagerUntilOneIsMade) {
  MakeManager(1, kinds);
  {
    // A world created while another is alive becomes the current one, and manger() answers for the
    // current world. When the inner scope ends the fixture's world is current again, with its
    // manager untouched.
    platform::World other;
    EXPECT_EQ(GameManager::manger(), nullptr);
  }
  EXPECT_EQ(GameManager::manger(), manager);
}

// --- the debug key ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, TheEKeyErasesTheSaveOnlyInADebugRun) {
  MakeManager(1, kinds);
  world.Frame(kFrame);
  for (const bool debug : {false, true}) {
    world.debug = debug;
    // Money and plate entry are written anew in each pass, so both begin with the same save and
    // differ only in the debug flag.
    GameData::PlayerMoney(500.0f);
    GameData::SaveData(GameData::CakePlateKey(3), 1);
    PressKey(platform::keys::E);
    EXPECT_EQ(GameData::PlayerMoney(), debug ? 0.0f : 500.0f) << "debug " << debug;
    EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(3)), debug ? 0 : 1) << "debug " << debug;
    // Reads 1 in both passes: 1 is also what an erased save gives, so this value cannot show
    // whether the erasing took place.
    EXPECT_EQ(GameData::UnlockTableNumber(), 1);
    EXPECT_EQ(manager->Cake_WaitMade.size(), 1u) << "the scene goes on as it is";
  }
}

// --- special kinds ---------------------------------------------------------------------------------

// Special cakes are made on special stations only and a plate leaves the row only when
// its cake starts: drawn with no such station, special plates would fill the row for good.
class GameManagerSpecialTest : public GameManagerTest {
 protected:
  // Base kind A; unlocked at level 4: the special S, then the plain C. A plain station.
  void SetUp() override {
    // Has to run first, as it fills the kinds used two lines below.
    GameManagerTest::SetUp();
    // Level 4 unlocks 4 / 2 = 2 kinds, so both lockable kinds are in CakePrefab after the start.
    // It must be saved before the frame that runs the start.
    GameData::CurrLevel(4);
    MakeManager(1, {kinds[0]}, {PlateTemplate("Plate_S", 3, true), kinds[2]});
    // A station is present but not a special one, so the test shows that the station's sort counts
    // and not merely its existence.
    MakeStation("Plain", {0.0f, -4.0f, 0.0f});
    world.Frame(kFrame);
  }
  // Draws `plates` new plates; how many of each kind.
  std::map<std::string, int> Draw(int plates) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < plates; ++i) {
      manager->AddWaitMadeCake();
      // A new plate joins the end of the row while there is room, and after that the end of
      // Cake_Spare. The row begins with one plate, so five calls fill it and the sixth makes the
      // first spare. No cake starts here, so the row stays full and the newest plate is then the
      // last spare.
      const SceneObject* plate =
          manager->Cake_Spare.empty() ? manager->Cake_WaitMade.back().get() : manager->Cake_Spare.back().get();
      ++drawn[plate->name()];
    }
    return drawn;
  }
};

TEST_F(GameManagerSpecialTest, SpecialKindsJoinTheDrawOnlyWhileASpecialStationStands) {
  // The special kind is unlocked and listed like the others; it is left out only when a plate is
  // drawn. The index of Plate_C therefore stays 2 whether or not the special kind takes part.
  ASSERT_EQ(manager->CakePrefab.size(), 3u);
  std::map<std::string, int> drawn = Draw(300);
  EXPECT_EQ(drawn["Plate_S"], 0) << "no special station: no special plate";
  EXPECT_GT(drawn["Plate_C"], 0) << "the kind after the special one is still drawn";
  EXPECT_GT(drawn["Plate_A"], 0);
  world.Frame(kFrame);
  EXPECT_EQ(CountNamed("Plate_S"), 0) << "nothing is left of looking at the kinds";

  MakeStation("Gold", {4.0f, -4.0f, 0.0f}, true);
  world.Frame(kFrame);
  // Replaces the earlier counts, so only draws made with the special station are judged. The bound
  // of 25 below lies more than four standard deviations (about 6.7 each) under the expected 55,
  // which keeps chance failures very rare.
  drawn = Draw(300);
  // Its weight is 10 of 55: about 55 of 300.
  EXPECT_GT(drawn["Plate_S"], 25) << "with a special station it is drawn by its weight again";
  EXPECT_GT(drawn["Plate_C"], 0);
}

}  // namespace
}  // namespace gametest
