// Sound effects: the pool of 200 sound objects and its growth, one-shots freed
// after exactly their clip's length, loops held until closed, and the gate of
// the shared eating noise.
#include <gtest/gtest.h>

#include "audio/SoundEffectControl.h"
#include "cakes/CakesFixture.h"
#include "game/Settings.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using cakes_test::kFrame;

// Steps a simulated world by hand and checks what a SoundEffectControl does with its pool objects
// and with the separate source of the eating noise. A test adds the control with clips of one
// chosen length, runs a frame so that the control's start fills the pool, requests sounds, and
// then moves time on to see when objects come free or the gate opens. Because time moves only
// through Frame and Advance, those moments can be checked to the frame. The eating-noise tests
// extend the same fixture with a game manager and two table objects, and make their control during
// set-up.
class SoundEffectControlTest : public ::testing::Test {
 protected:
  // Only adds the control. The pool stays empty until the caller runs a frame, which lets a test
  // look at the time before the start as well.
  void Make(float clipSeconds, bool loopingTemplate = false) {
    control = cakes_test::AddSoundControl(world, clipSeconds, loopingTemplate);
  }
  int Busy() const {
    int n = 0;
    for (const auto& o : control->soundPool()) n += o->activeInHierarchy();
    return n;
  }

  platform::World world;
  // Null until Make or a test sets it. It points into a world, so it must not be used once that
  // world is gone.
  SoundEffectControl* control = nullptr;
};

TEST_F(SoundEffectControlTest, StartFillsThePoolWithTwoHundredFreeObjects) {
  Make(1.0f);
  EXPECT_TRUE(control->soundPool().empty()) << "nothing before the start";
  world.Frame(kFrame);
  ASSERT_EQ(control->soundPool().size(), 200u);
  for (const auto& o : control->soundPool()) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), &control->gameObject());
  }
}

TEST_F(SoundEffectControlTest, PlaySoundPlaysTheClipOnceAtThePositionAndVolume) {
  Make(1.0f);
  world.Frame(kFrame);
  control->PlaySound(SoundEffectControl::kMoneyTap, {1.0f, 2.0f, 3.0f}, 0.3f);
  const auto playing = cakes_test::Playing(*control);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].index, SoundEffectControl::kMoneyTap);
  EXPECT_EQ(playing[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(playing[0].volume, 0.3f);
  EXPECT_FALSE(playing[0].loop);
  // The request took object 0, and the index now stands one past the object last handed out.
  EXPECT_EQ(control->currindex(), 1);
}

TEST_F(SoundEffectControlTest, AnIndexPastTheClipsPlaysNothing) {
  Make(1.0f);
  world.Frame(kFrame);
  control->PlaySound(SoundEffectControl::kSoundCount, {}, 1.0f);
  EXPECT_EQ(control->PlayLoopSound(SoundEffectControl::kSoundCount, {}, 1.0f), nullptr);
  EXPECT_EQ(Busy(), 0);
  // A refused request takes no object, so the index does not move either.
  EXPECT_EQ(control->currindex(), 0);
}

TEST_F(SoundEffectControlTest, AOneShotIsFreedExactlyOneClipLengthAfterItStarted) {
  struct Case {
    float clip;      // seconds
    bool repeat;     // the template's repeat flag
    int frames;      // of 1/60 s until the object is free
  };
  // At 60 frames a second a 0.25 s clip lasts 15 frames. The cases with the repeat flag set must
  // come free just as soon: a template left repeating may not turn a one-shot into a loop.
  const Case cases[] = {{0.25f, false, 15}, {0.25f, true, 15}, {0.5f, false, 30}, {1.0f, true, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE("clip " + std::to_string(c.clip) + (c.repeat ? " repeating" : ""));
    // Each case needs its own world, because a second control in the same world would destroy its
    // own object.
    platform::World fresh;
    control = cakes_test::AddSoundControl(fresh, c.clip, c.repeat);
    fresh.Frame(kFrame);
    control->PlaySound(SoundEffectControl::kCakeFlight, {}, 0.3f);
    platform::SceneObject* object = control->soundPool()[0].get();
    ASSERT_TRUE(object->activeSelf());
    int frames = 0;
    // The bound makes an object that is never freed fail the count below instead of hanging the
    // test.
    while (object->activeSelf() && frames < 1000) {
      fresh.Frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(SoundEffectControlTest, ALoopStaysBusyUntilItIsClosed) {
  Make(0.25f);
  world.Frame(kFrame);
  platform::SceneObject* loop = control->PlayLoopSound(SoundEffectControl::kBrush, {0.0f, 1.0f, 0.0f}, 0.5f);
  ASSERT_NE(loop, nullptr);
  // Eight lengths of the 0.25 s clip, long after a one-shot would have been freed.
  world.Advance(2.0f);
  ASSERT_EQ(cakes_test::Playing(*control).size(), 1u);
  EXPECT_TRUE(cakes_test::Playing(*control)[0].loop);
  control->CloseLoopSound(loop);
  EXPECT_FALSE(loop->activeSelf());
  // Closing clears the repeat flag too, so the object does not go back to the pool as a loop.
  EXPECT_FALSE(loop->GetComponent<platform::AudioSource>()->loop);
}

TEST_F(SoundEffectControlTest, WithEveryObjectBusyTheNextRequestAddsOneAndKeepsTheIndex) {
  // Long clips, so that no object comes free by itself while the pool is being filled.
  Make(5.0f);
  world.Frame(kFrame);
  for (int i = 0; i < 3; ++i) control->PlaySound(SoundEffectControl::kCakeFlight, {}, 0.3f);
  control->soundPool()[0]->SetActive(false);  // freed early by its user
  // The three requests above took objects 0 to 2, and 0 was freed again. Of these 198, the first
  // 197 take 3 to 199 and the last wraps round to 0, which leaves the index at 1.
  for (int i = 0; i < 198; ++i) control->PlaySound(SoundEffectControl::kCakeFlight, {}, 0.3f);
  ASSERT_EQ(Busy(), 200);
  const int index = control->currindex();
  EXPECT_EQ(index, 1) << "the last free object was number 0";

  control->PlaySound(SoundEffectControl::kKnifeCut, {}, 1.0f);
  ASSERT_EQ(control->soundPool().size(), 201u);
  EXPECT_TRUE(control->soundPool()[200]->activeSelf()) << "the new object plays";
  EXPECT_EQ(cakes_test::CountPlaying(*control, SoundEffectControl::kKnifeCut), 1);
  EXPECT_EQ(control->currindex(), index);

  // Outlasts the 5 s clips. The added object is freed like the others but stays in the pool.
  world.Advance(5.1f);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(control->soundPool().size(), 201u) << "the pool never shrinks";
}

TEST_F(SoundEffectControlTest, ARequestBeforeTheStartMakesOneObjectAndTheTwoHundredFollow) {
  Make(1.0f);
  control->PlayLoopSound(SoundEffectControl::kCameraSlide, {}, 0.3f);
  ASSERT_EQ(control->soundPool().size(), 1u);
  EXPECT_TRUE(control->soundPool()[0]->activeSelf());
  world.Frame(kFrame);
  // The start adds its 200 to what is already there instead of filling up to 200: 1 + 200 = 201.
  EXPECT_EQ(control->soundPool().size(), 201u);
  EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundEffectControlTest, ASecondControllerDestroysItsOwnObject) {
  Make(1.0f);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  platform::Ref<platform::SceneObject> second(world.CreateObject("MoreSounds"));
  second->AddComponent<SoundEffectControl>();
  world.Frame(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundEffectControl::Instance(), control);
}

TEST(SoundEffectControlOnDemandTest, InstanceMakesABareControllerThatPlaysNothing) {
  platform::World world;
  SoundEffectControl* made = SoundEffectControl::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "SoundEffectControl");
  world.Frame(kFrame);
  made->PlaySound(0, {}, 1.0f);
  EXPECT_EQ(made->PlayLoopSound(0, {}, 1.0f), nullptr);
  made->PlayEatSound();
  EXPECT_EQ(made->eatVoice(), nullptr);
  nlohmann::json out;
  made->DumpState(out);
  // An empty list, not a row of zeros as a control with clips gives.
  EXPECT_EQ(out["played"], nlohmann::json::array()) << "nothing sounded";
}

// ---- the eating noise ----------------------------------------------------------------

class EatingNoiseTest : public SoundEffectControlTest {
 protected:
  // Once a replay ends, the gate stays closed for about 0.7 s more, so calls in that time show
  // whether it holds.
  static constexpr float kEatClip = 0.5f;  // shorter than the 1.2 s replay gap

  void SetUp() override {
    cakes_test::ManagerPoints points;
    points.diningCamera = kCamera;
    cakes_test::AddGameManager(world, points);
    Make(kEatClip);
    world.Frame(kFrame);
    table = world.CreateObject("Table0");
    other = world.CreateObject("Table1");
  }
  // Valid only after a PlayEatSound has made the source; until then eatVoice() is null.
  platform::AudioSource* Noise() const { return control->eatVoice()->GetComponent<platform::AudioSource>(); }

  static constexpr glm::vec3 kCamera{1.0f, 9.0f, -20.0f};
  platform::SceneObject* table = nullptr;
  platform::SceneObject* other = nullptr;
};

TEST_F(EatingNoiseTest, FirstCallPlaysAtOnceInFrontOfTheDiningCameraWithoutClosingTheGate) {
  control->PlayEatSound();
  ASSERT_NE(control->eatVoice(), nullptr);
  EXPECT_EQ(control->eatVoice()->parent(), nullptr) << "not part of the pool";
  EXPECT_EQ(control->eatVoice()->transform().position(), kCamera + glm::vec3(0.0f, 0.0f, 6.0f));
  EXPECT_TRUE(Noise()->isPlaying());
  EXPECT_EQ(Noise()->clip, control->AllSounds[SoundEffectControl::kEating]);
  EXPECT_FLOAT_EQ(Noise()->volume, 0.1f);
  // With the gate left open, the first replay can follow as soon as this round ends, after 0.5 s
  // rather than 1.2 s.
  EXPECT_EQ(control->replayGate(), 0);
  EXPECT_EQ(control->soundPool().size(), 200u);
}

TEST_F(EatingNoiseTest, ReplaysWhenItHasEndedButNeverWithinTheGapOfTheLastReplay) {
  control->PlayEatSound();
  // Called every fixed step, as the tables do, and sampled each frame.
  std::vector<float> starts;
  // The first round is already sounding, so it must not be taken for a replay. That is why the
  // count at the end adds 1 to the starts seen.
  bool was = true;
  // 300 frames are 5 s: replays near 0.5, 1.7, 2.9 and 4.1 s, enough for the three asked for
  // below.
  for (int frame = 0; frame < 300; ++frame) {
    control->PlayEatSound();
    world.Frame(kFrame);
    const bool now = Noise()->isPlaying();
    if (now && !was) starts.push_back(world.time());
    was = now;
  }
  // The first replay as soon as the first round ends, each further one 1.2 s after the one before.
  ASSERT_GE(starts.size(), 3u);
  // Compares replays only with each other, since the first one follows the opening round without a
  // gate. The tolerance allows for starts being noticed only at frame ends.
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i] - starts[i - 1], SoundEffectControl::kEatReplayGap, 1.5f * kFrame) << "replay " << i;
  EXPECT_EQ(control->playedCount(SoundEffectControl::kEating), static_cast<int>(1 + starts.size()))
      << "the first round and each replay";
}

TEST_F(EatingNoiseTest, ACallWhilePlayingDoesNothing) {
  control->PlayEatSound();
  world.Advance(kEatClip / 2);
  const float place = Noise()->time();
  control->PlayEatSound();
  EXPECT_FLOAT_EQ(Noise()->time(), place) << "not restarted";
  EXPECT_EQ(control->replayGate(), 0);
}

TEST_F(EatingNoiseTest, OnlyTheTableThatBeganEatingLastStopsTheNoise) {
  // PlayEatSound takes no table, so the caller itself has to record who began eating last.
  control->Last = table;
  control->PlayEatSound();
  control->StopEatVoice(other);
  EXPECT_TRUE(Noise()->isPlaying());
  EXPECT_EQ(control->Last, table);

  world.Advance(kEatClip + kFrame);
  control->PlayEatSound();  // a replay closes the gate
  ASSERT_EQ(control->replayGate(), 1);
  // A stop by the last table also clears Last and opens the gate. Were the gate left closed, the
  // call below would stay silent for the rest of the 1.2 s.
  control->StopEatVoice(table);
  EXPECT_FALSE(Noise()->isPlaying());
  EXPECT_EQ(control->Last, nullptr);
  EXPECT_EQ(control->replayGate(), 0);
  control->PlayEatSound();
  EXPECT_TRUE(Noise()->isPlaying()) << "another table still eating restarts it on its next step";
}

// A stop opens the gate at once; the timer of the replay it cut short must not then
// reopen the gate of the next replay before its own 1.2 s are up.
TEST_F(EatingNoiseTest, AStopLeavesNoOldGateTimerToCutTheNextGateShort) {
  control->Last = table;
  control->PlayEatSound();  // the first round
  world.Advance(kEatClip + kFrame);
  control->PlayEatSound();  // a replay: the gate closes for 1.2 s
  ASSERT_EQ(control->replayGate(), 1);
  constexpr float kIntoGate = 0.5f;
  world.Advance(kIntoGate);
  control->StopEatVoice(table);
  control->Last = other;  // another table begins its meal
  control->PlayEatSound();  // the open gate lets it replay at once
  ASSERT_EQ(control->replayGate(), 1);
  // Counted from the first replay, the stop and the second replay come at 0.5 s and this ends just
  // after 1.2 s. The old timer would have fired by now, while the new gate is due at 1.7 s.
  world.Advance(SoundEffectControl::kEatReplayGap - kIntoGate + kFrame);  // past the stopped replay's gate
  EXPECT_EQ(control->replayGate(), 1) << "1.2 s have not passed since the last replay";
  world.Advance(kIntoGate);
  EXPECT_EQ(control->replayGate(), 0);
}

// Each start counts under its sound index, whatever kind of play it is; what never
// sounded counts nothing.
TEST_F(SoundEffectControlTest, TheDumpCountsEachStartUnderItsSoundIndex) {
  struct Request {
    const char* what;
    // Takes the control as an argument because the table is built before Make has run.
    std::function<void(SoundEffectControl&)> play;
    int index;    // counted under this index; -1: counted nowhere
  };
  // The rows run in order on one control and their counts add up. The row for the noise still
  // playing relies on the row before it having started the noise.
  const Request requests[] = {
      {"a one-shot", [](SoundEffectControl& c) { c.PlaySound(SoundEffectControl::kMoneyTap, {}, 0.3f); },
       SoundEffectControl::kMoneyTap},
      {"the same again", [](SoundEffectControl& c) { c.PlaySound(SoundEffectControl::kMoneyTap, {}, 0.3f); },
       SoundEffectControl::kMoneyTap},
      {"a loop", [](SoundEffectControl& c) { c.PlayLoopSound(SoundEffectControl::kBrush, {}, 0.5f); },
       SoundEffectControl::kBrush},
      {"the eating noise", [](SoundEffectControl& c) { c.PlayEatSound(); }, SoundEffectControl::kEating},
      {"the eating noise still playing", [](SoundEffectControl& c) { c.PlayEatSound(); }, -1},
      {"an index past the clips", [](SoundEffectControl& c) { c.PlaySound(SoundEffectControl::kSoundCount, {}, 1.0f); },
       -1},
      {"a negative index", [](SoundEffectControl& c) { c.PlayLoopSound(-1, {}, 1.0f); }, -1},
  };
  Make(5.0f);
  world.Frame(kFrame);
  std::vector<int> expected(SoundEffectControl::kSoundCount, 0);
  for (const Request& r : requests) {
    r.play(*control);
    if (r.index >= 0) ++expected[static_cast<size_t>(r.index)];
    nlohmann::json out;
    control->DumpState(out);
    EXPECT_EQ(out["played"], nlohmann::json(expected)) << "after " << r.what;
  }
  EXPECT_EQ(control->playedCount(SoundEffectControl::kMoneyTap), 2);
  // An index outside the clips, on either side, reads as a count of 0.
  EXPECT_EQ(control->playedCount(SoundEffectControl::kSoundCount), 0);
  EXPECT_EQ(control->playedCount(-1), 0);
}

TEST_F(SoundEffectControlTest, DumpShowsThePool) {
  Make(5.0f);
  world.Frame(kFrame);
  control->PlaySound(0, {}, 1.0f);
  nlohmann::json out;
  control->DumpState(out);
  EXPECT_EQ(out["SoundPool"]["size"], 200);
  EXPECT_EQ(out["SoundPool"]["in_use"], 1);
  EXPECT_EQ(out["Currindex"], 1);
}

}  // namespace

namespace {

// The player's eating-noise switch: off, the tables' calls play nothing, and a round
// already sounding stops at the next call; on again, the noise comes back.
TEST_F(EatingNoiseTest, ThePlayersSwitchSilencesTheNoiseAndARoundUnderWay) {
  control->PlayEatSound();
  ASSERT_TRUE(Noise()->isPlaying());
  const int before = control->playedCount(SoundEffectControl::kEating);

  Settings::EatingNoise(false);
  // 180 frames are 3 s, more than two gate lengths, so a replay that was merely held back by the
  // gate would show.
  for (int frame = 0; frame < 180; ++frame) {
    control->PlayEatSound();
    world.Frame(kFrame);
    ASSERT_FALSE(Noise()->isPlaying()) << "frame " << frame;
  }
  // Calls made while the switch is off are not counted as starts.
  EXPECT_EQ(control->playedCount(SoundEffectControl::kEating), before);

  Settings::EatingNoise(true);
  control->PlayEatSound();
  EXPECT_TRUE(Noise()->isPlaying());
}

TEST_F(EatingNoiseTest, SwitchedOffBeforeTheFirstMealNoSourceIsEverMade) {
  Settings::EatingNoise(false);
  control->PlayEatSound();
  // The switch is heeded before the source is made, not just before it plays.
  EXPECT_EQ(control->eatVoice(), nullptr);
}

// Whatever group the sound template's source was left in, an effect is heard at the
// effects volume.
TEST_F(SoundEffectControlTest, EverySoundPlaysInTheEffectsGroup) {
  Make(1.0f);
  world.Frame(kFrame);
  // Puts the whole pool in the wrong group after it was filled, so the test passes only if each
  // play sets the group itself.
  for (const auto& o : control->soundPool()) o->GetComponent<platform::AudioSource>()->group = platform::AudioGroup::Music;
  control->PlaySound(SoundEffectControl::kMoneyTap, {}, 0.3f);
  control->PlayLoopSound(SoundEffectControl::kBrush, {}, 0.5f);
  int playing = 0;
  for (const auto& o : control->soundPool()) {
    auto* source = o->GetComponent<platform::AudioSource>();
    // Idle objects may keep the wrong group; only those sounding matter.
    if (!source->isPlaying()) continue;
    ++playing;
    EXPECT_EQ(source->group, platform::AudioGroup::Effects);
  }
  // Without this count the test would also pass if nothing had played.
  EXPECT_EQ(playing, 2);
}

}  // namespace
