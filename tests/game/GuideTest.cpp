// The tutorial: its restart at every start until it is finished, the six steps
// with their hints and GuideStep values, and the single instance.
#include "game/Guide.h"

#include "game/GameData.h"
#include "game/GameFixture.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <memory>

namespace gametest {
namespace {

// Adds a way to compare the visible hints as one list of indices. Five pictures serve six steps:
// steps 1 and 2 share index 0, and steps 3 to 6 use indices 1 to 4.
class GuideTest : public GameFixture {
 protected:
  // Indices of the hints shown now.
  static std::vector<size_t> Shown(const Guide& guide) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < guide.AllImage.size(); ++i)
      if (guide.AllImage[i]->activeSelf()) shown.push_back(i);
    return shown;
  }
};

TEST_F(GuideTest, AnUnfinishedTutorialStartsOverAndAFinishedOneStaysQuiet) {
  struct Case {
    int saved;
    int step;     // GuideStep after the start
    int servers;  // AddServerNumber after the start (2 were saved)
    std::vector<size_t> shown;
  };
  // The border lies at 6: saved values 0, 3 and 5 go back to step 0, clear the added servers and
  // show the first hint, while 6 and 7 keep both values and show nothing.
  const Case cases[] = {{0, 0, 0, {0}}, {3, 0, 0, {0}}, {5, 0, 0, {0}}, {6, 6, 2, {}}, {7, 7, 2, {}}};
  for (const Case& c : cases) {
    platform::World run;  // one start of the game
    // GameData works on the newest world, so these values land in the save of this run. They must
    // be written before the frame in which the guide starts and reads them.
    GameData::GuideStep(c.saved);
    GameData::AddServerNumber(2);
    Guide* guide = nullptr;
    {
      platform::World::Build build(run);
      guide = run.CreateObject("Guide")->AddComponent<Guide>();
      for (int i = 0; i < 5; ++i) {
        platform::SceneObject* hint = run.CreateObject("Hint", &guide->gameObject());
        // Hidden beforehand, so a hint found visible later was shown by the guide itself.
        hint->SetActive(false);
        guide->AllImage.emplace_back(hint);
      }
    }
    run.Frame(kFrame);
    EXPECT_EQ(GameData::GuideStep(), c.step) << "saved " << c.saved;
    EXPECT_EQ(GameData::AddServerNumber(), c.servers) << "saved " << c.saved;
    EXPECT_EQ(Shown(*guide), c.shown) << "saved " << c.saved;
  }
}

TEST_F(GuideTest, EndingTheGameMidwayStartsTheTutorialAgainOverTheSameSave) {
  // Declared before both worlds, which only borrow it through a raw pointer, so it outlives them
  // and carries the save from one run to the next.
  std::unique_ptr<platform::Store> save = platform::Store::OpenMemory();
  {
    platform::World first(save.get());
    GameData::GuideStep(3);  // step 4 was running when the game ended
  }
  platform::World second(save.get());
  Guide* guide = nullptr;
  {
    platform::World::Build build(second);
    guide = second.CreateObject("Guide")->AddComponent<Guide>();
    platform::SceneObject* hint = second.CreateObject("Hint0", &guide->gameObject());
    hint->SetActive(false);
    guide->AllImage.emplace_back(hint);
  }
  second.Frame(kFrame);
  // Read from the store by its key and not through GameData, which shows that the reset reached
  // the save itself.
  EXPECT_EQ(save->GetInt("GuideStep"), 0);
  EXPECT_TRUE(guide->AllImage[0]->activeSelf());
}

TEST_F(GuideTest, TheSixStepsShowTheirHintsAndCountToSeven) {
  Guide* guide = MakeGuide();
  world.Frame(kFrame);
  using Call = void (Guide::*)();
  struct Step {
    Call call;
    const char* name;
    int step;
    std::vector<size_t> shown;
  };
  // The rows build on one another, so their order matters. Finishing steps 1 to 4 raises the count
  // by one, and starting a step only shows its hint. FinishStep5 hides its hint but leaves the
  // count at 4, because the delayed start of step 6 raises it.
  const Step steps[] = {
      {&Guide::FinishStep1, "FinishStep1", 1, {}},
      {&Guide::StartStep2, "StartStep2", 1, {0}},
      {&Guide::FinishStep2, "FinishStep2", 2, {1}},  // starts step 3 at once
      {&Guide::FinishStep3, "FinishStep3", 3, {}},
      {&Guide::StartStep4, "StartStep4", 3, {2}},
      {&Guide::FinishStep4, "FinishStep4", 4, {}},
      {&Guide::StartStep5, "StartStep5", 4, {3}},
      {&Guide::FinishStep5, "FinishStep5", 4, {}},
  };
  ASSERT_EQ(Shown(*guide), std::vector<size_t>{0});
  for (const Step& s : steps) {
    (guide->*s.call)();
    EXPECT_EQ(GameData::GuideStep(), s.step) << s.name;
    EXPECT_EQ(Shown(*guide), s.shown) << s.name;
  }
  world.Advance(1.9f);
  EXPECT_EQ(GameData::GuideStep(), 4) << "step 6 waits 2 s";
  // Now 2.1 s after FinishStep5, so step 6 has started by itself, with the count at 5 and the last
  // hint shown.
  world.Advance(0.2f);
  EXPECT_EQ(GameData::GuideStep(), 5);
  EXPECT_EQ(Shown(*guide), std::vector<size_t>{4});
  // The count goes from 5 straight to 7, which the next start takes as finished.
  guide->FinishStep6();
  EXPECT_EQ(GameData::GuideStep(), 7);
  EXPECT_TRUE(Shown(*guide).empty());
}

TEST_F(GuideTest, ASecondGuideDestroysItsOwnObject) {
  Guide* first = MakeGuide();
  platform::SceneObject* second = world.CreateObject("SecondGuide");
  second->AddComponent<Guide>();
  world.Frame(kFrame);
  EXPECT_EQ(Guide::Instance(), first);
  EXPECT_EQ(world.Find("SecondGuide"), nullptr);
  // The surplus guide must not touch the first one's hints on its way out.
  EXPECT_EQ(Shown(*first), std::vector<size_t>{0});
}

// A guide made by Instance() has no pictures. Its start must not reset the tutorial as a
// configured guide's would, or the saved step 3 and the added server would be lost.
TEST_F(GuideTest, ABareGuideIsMadeOnDemandAndLeavesTheSaveAlone) {
  GameData::GuideStep(3);
  GameData::AddServerNumber(1);
  Guide* made = Guide::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Guide::Instance(), made);
  made->FinishStep4();  // no pictures: only the count moves
  // Gives the new guide's start a chance to run; only then do the checks below show that it left
  // the save alone.
  world.Advance(0.1f);
  EXPECT_EQ(GameData::GuideStep(), 4);
  EXPECT_EQ(GameData::AddServerNumber(), 1);
}

}  // namespace
}  // namespace gametest
