// The level rise and its pop-up: on the frame after the bar fills, the level goes up
// by one, the bar empties and the reward of the level left is shown and given — a new
// cake kind at every second level while pictures remain, otherwise a free plate while
// fewer than 25 have been given.
#include "game/GameFixture.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "game/Progress.h"
#include "game/UulockUi.h"

#include "platform/ui/GroupFader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace gametest {
namespace {

// Puts a level bar and its pop-up into one world beside a cake manager, with one kind available
// and two locked. A test sets the saved level and progress and runs a frame; Progress then sees
// the full bar, raises the level and opens the pop-up it holds in UnlockUI. The outcome is read
// from three places: the saved values, the manager's plates and kinds, and the pop-up's pictures
// and fade.
class LevelUpFixture : public GameFixture {
 protected:
  static constexpr int kPictures = 3;  // the free plate and two lockable kinds

  LevelUpFixture() {
    // The order matters: kinds[0] is available from the start and the rest become the locked list,
    // so CakeLock[i] is kinds[i + 1].
    kinds = {PlateTemplate("Base", 0), PlateTemplate("LockA", 1), PlateTemplate("LockB", 2)};
    MakeManager(2, {kinds[0]}, {kinds[1], kinds[2]});
    platform::World::Build build(world);
    platform::SceneObject* popupObject = world.CreateObject("LevelUp");
    popup = popupObject->AddComponent<UulockUi>();
    platform::SceneObject* item = world.CreateObject("Item", popupObject);
    fader = item->AddComponent<platform::GroupFader>();
    popup->Item = item;
    for (int i = 0; i < kPictures; ++i) {
      platform::SceneObject* picture = world.CreateObject("Picture" + std::to_string(i), item);
      // Pictures start hidden, so one found active later was switched on by the pop-up.
      picture->SetActive(false);
      popup->AllImage.emplace_back(picture);
    }
    // Hidden last, once its item and pictures are in place; a test that finds it active knows that
    // a level rise opened it.
    popupObject->SetActive(false);

    platform::SceneObject* bar = world.CreateObject("Level");
    slider = bar->AddComponent<platform::Slider>();
    progress = bar->AddComponent<Progress>();
    progress->slider = slider;
    progress->currlevel = current = world.CreateObject("Current", bar)->AddComponent<platform::Text>();
    progress->nextlevel = next = world.CreateObject("Next", bar)->AddComponent<platform::Text>();
    progress->UnlockUI = popupObject;
  }

  // Counts the line-up and the spares together, so a free plate is noticed whichever of the two it
  // joins.
  size_t Plates() const { return manager->Cake_WaitMade.size() + manager->Cake_Spare.size(); }
  void Run(float seconds) {
    // The loop below stops half a frame short of this time. Summed frame times drift a little, and
    // a clock a hair under the end would otherwise run one frame too many.
    const float end = world.time() + seconds;
    while (world.time() < end - kFrame * 0.5f) world.Frame(kFrame);
  }

  std::vector<platform::Template> kinds;
  UulockUi* popup = nullptr;
  platform::GroupFader* fader = nullptr;
  platform::Slider* slider = nullptr;
  Progress* progress = nullptr;
  platform::Text* current = nullptr;
  platform::Text* next = nullptr;
};

// One level rise and its expected reward. Levels are the saved, zero-based numbers, so level 0 is
// the one the player sees as 1.
struct RiseCase {
  const char* name;
  int level;         // the level left
  int plates;        // AddplateNumber before
  int picture;       // AllImage index shown
  bool plateGiven;
  bool kindGiven;    // CakeLock[level / 2] joins the available kinds
};

class LevelRiseTest : public LevelUpFixture, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(LevelRiseTest, OnTheNextFrameTheLevelRisesAndItsRewardIsShownAndGiven) {
  const RiseCase& c = GetParam();
  GameData::CurrLevel(c.level);
  GameData::AddplateNumber(c.plates);
  world.Frame(kFrame);
  // Counted after the first frame, so nothing the start of the scene adds is mistaken for a
  // reward.
  const size_t platesBefore = Plates();
  const size_t kindsBefore = manager->CakePrefab.size();

  GameData::Progress(1.0f);
  world.Frame(kFrame);

  EXPECT_EQ(GameData::CurrLevel(), c.level + 1);
  EXPECT_EQ(GameData::Progress(), 0.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  // The saved number is one below the shown one: leaving saved level 3 stores 4, and the bar reads
  // 5 and 6.
  EXPECT_EQ(current->text, std::to_string(c.level + 2));
  EXPECT_EQ(next->text, std::to_string(c.level + 3));
  EXPECT_TRUE(popup->gameObject().activeSelf());
  // An assertion that ends the test, because the checks after it make sense only with the right
  // picture chosen.
  ASSERT_EQ(popup->CurrItem, popup->AllImage[static_cast<size_t>(c.picture)]);
  for (int i = 0; i < kPictures; ++i)
    EXPECT_EQ(popup->AllImage[static_cast<size_t>(i)]->activeSelf(), i == c.picture) << "picture " << i;

  EXPECT_EQ(GameData::AddplateNumber(), c.plates + (c.plateGiven ? 1 : 0));
  EXPECT_EQ(Plates(), platesBefore + (c.plateGiven ? 1 : 0));
  ASSERT_EQ(manager->CakePrefab.size(), kindsBefore + (c.kindGiven ? 1 : 0));
  if (c.kindGiven) {
    // Leaving level 3 gives 3 / 2 = 1, so CakeLock[1] joins, which is kinds[2], "LockB". The new
    // kind must be appended at the end of the list.
    EXPECT_EQ(manager->CakePrefab.back().name, kinds[static_cast<size_t>(c.level / 2) + 1].name);
  }
  EXPECT_EQ(GameStats::Of(world).level_ups, 1);

  // A further frame with the bar now empty; a rise that failed to clear the progress would raise
  // the level again here.
  world.Frame(kFrame);
  EXPECT_EQ(GameData::CurrLevel(), c.level + 1) << "one rise per full bar";
}

// Odd saved levels give a kind, with its picture at level / 2 + 1: level 1 shows picture 1 and
// level 3 picture 2. Level 5 would need picture 3, past the last index, so it falls back to the
// plate. The limit of 25 holds back plates but not kinds, and the plate picture is shown even when
// no plate is given.
INSTANTIATE_TEST_SUITE_P(
    Rewards, LevelRiseTest,
    ::testing::Values(RiseCase{"Level1ToTwoGivesAPlate", 0, 0, 0, true, false},
                      RiseCase{"Level2ToThreeGivesTheFirstKind", 1, 0, 1, false, true},
                      RiseCase{"Level3ToFourGivesAPlate", 2, 3, 0, true, false},
                      RiseCase{"Level4ToFiveGivesTheSecondKind", 3, 0, 2, false, true},
                      RiseCase{"PastThePicturesAPlateInstead", 5, 0, 0, true, false},
                      RiseCase{"The25thFreePlate", 2, 24, 0, true, false},
                      RiseCase{"After25PlatesNothingIsGiven", 0, 25, 0, false, false},
                      RiseCase{"After25PlatesAKindStillComes", 1, 25, 1, false, true}),
    [](const ::testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.name); });

class UulockUiTest : public LevelUpFixture {};

TEST_F(UulockUiTest, ABarShortOfFullRaisesNothing) {
  world.Frame(kFrame);
  GameData::Progress(0.999f);
  world.Frame(kFrame);
  EXPECT_EQ(GameData::CurrLevel(), 0);
  EXPECT_FLOAT_EQ(slider->value(), 0.999f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

// Whatever lies above a full bar is lost: 4.4 bars raise one level.
TEST_F(UulockUiTest, AnOverfullBarRaisesOneLevelAndEmpties) {
  world.Frame(kFrame);
  GameData::Progress(4.4f);
  world.Frame(kFrame);
  // The second frame would raise the level again if the 3.4 bars left over were carried on.
  world.Frame(kFrame);
  EXPECT_EQ(GameData::CurrLevel(), 1);
  EXPECT_EQ(GameData::Progress(), 0.0f);
  EXPECT_EQ(GameStats::Of(world).level_ups, 1);
}

TEST_F(UulockUiTest, ThePanelFadesAndGrowsInAndShrinksAwayWhenClosed) {
  world.Frame(kFrame);
  GameData::Progress(1.0f);
  world.Frame(kFrame);
  platform::Transform& panel = popup->Item->transform();
  // The tolerance allows for a fade that has already moved a little within the opening frame.
  EXPECT_NEAR(fader->alpha, 0.0f, 0.05f);
  Run(0.6f);
  EXPECT_GT(fader->alpha, 0.05f);
  EXPECT_LT(fader->alpha, 0.95f);
  // 1.25 s after opening, the panel must have reached full opacity and size exactly, not just come
  // close.
  Run(0.65f);
  EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
  EXPECT_EQ(panel.localScale(), glm::vec3(1.0f));

  popup->UiCloseAnimation();
  // Together with the 0.15 s below this brackets the closing time: still active at 0.7 s, hidden
  // by 0.85 s.
  Run(0.7f);
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "still shrinking";
  EXPECT_LT(fader->alpha, 1.0f);
  Run(0.15f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // CurrItem still points to the last picture after closing; the picture is merely switched off,
  // and the dump goes on naming it.
  EXPECT_FALSE(popup->CurrItem->activeSelf());
  nlohmann::json dump = Dump(*popup);
  EXPECT_EQ(dump["shown"], false);
  EXPECT_EQ(dump["CurrItem"], popup->CurrItem->PathName());
}

// A level rise while the pop-up closes opens it again; the closing must not hide it after.
TEST_F(UulockUiTest, ARiseWhileClosingOpensItAgainForGood) {
  world.Frame(kFrame);
  GameData::Progress(1.0f);
  world.Frame(kFrame);
  Run(1.3f);
  popup->UiCloseAnimation();
  // Short enough to land inside the closing, which the test above shows still running at 0.7 s.
  Run(0.4f);
  GameData::Progress(1.0f);
  world.Frame(kFrame);
  // Longer than a whole closing and opening, so a leftover step of the interrupted closing would
  // have hidden the panel or its picture by now.
  Run(2.0f);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->CurrItem, popup->AllImage[1]) << "level 2 to 3 shows the first kind";
  EXPECT_TRUE(popup->CurrItem->activeSelf());
  // The first rise's picture must go off too, although the closing that would have hidden it was
  // cut short.
  EXPECT_FALSE(popup->AllImage[0]->activeSelf());
  EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
  EXPECT_EQ(popup->Item->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace gametest
