// Music: sounds that belong to a view sound only while it is shown and pause and
// resume together, every play is destroyed at the end of its wait, the one
// finishing source is never moved or restarted while it plays, the eating noise
// keeps its replay gate, and each view's tune is handed on from copy to copy
// without a gap across view switches.
#include <gtest/gtest.h>

#include "audio/MusicManger.h"
#include "cakes/CakesFixture.h"
#include "game/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using cakes_test::kFrame;
using platform::AudioSource;
using platform::Ref;
using platform::SceneObject;

constexpr float kClip = 0.5f;  // seconds, every clip of the fixture: 30 frames

class MusicMangerTest : public ::testing::Test {
 protected:
  // A game manager (the kitchen shown after the first frame) and a manager with
  // kMusicCount clips "music0".. of kClip seconds each.
  void SetUp() override {
    game = cakes_test::AddGameManager(world);
    music = Make("Music");
    world.Frame(kFrame);
  }
  MusicManger* Make(const std::string& name, bool viewTunes = false, float seconds = kClip) {
    auto* made = world.CreateObject(name)->AddComponent<MusicManger>();
    for (int i = 0; i < MusicManger::kMusicCount; ++i)
      made->AllMusic.push_back(cakes_test::Clip("music" + std::to_string(i), seconds));
    made->AudioPrefab = cakes_test::RegisterSoundTemplate(world);
    made->ViewTunes = viewTunes;
    return made;
  }
  void ShowKitchen(bool kitchen) { game->main = kitchen; }
  static AudioSource* Sound(const SceneObject* object) {
    return object ? object->GetComponent<AudioSource>() : nullptr;
  }

  platform::World world;
  GameManager* game = nullptr;
  MusicManger* music = nullptr;
};

TEST_F(MusicMangerTest, AViewSoundPlaysOnlyWhileItsViewIsShownAndIsDestroyedAtTheEndOfItsWaitEitherWay) {
  struct Case {
    bool kitchenShown;
    bool main;  // the view the sound belongs to
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.kitchenShown ? "kitchen" : "dining") + " shown, sound of the " +
                 (c.main ? "kitchen" : "dining room"));
    ShowKitchen(c.kitchenShown);
    Ref<SceneObject> object(music->PlayerAudio(1, c.main, {1.0f, 2.0f, 3.0f}, 0.4f));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->parent(), nullptr);
    EXPECT_EQ(object->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Sound(object.get())->clip, music->AllMusic[1]);
    EXPECT_FLOAT_EQ(Sound(object.get())->volume, 0.4f);
    EXPECT_EQ(Sound(object.get())->isPlaying(), c.main == c.kitchenShown);
    const auto& own = c.main ? music->kitchenMusic() : music->canteenMusic();
    const auto& other = c.main ? music->canteenMusic() : music->kitchenMusic();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0], object.get());
    EXPECT_TRUE(other.empty());

    world.Advance(kClip - 2 * kFrame);
    EXPECT_TRUE(object) << "lives for its clip's length";
    world.Advance(3 * kFrame);
    EXPECT_FALSE(object);
    EXPECT_TRUE(own.empty());
  }
}

TEST_F(MusicMangerTest, ContinueStartsASilentSoundOfTheHiddenViewWhichStillEndsOnItsOwnClock) {
  ShowKitchen(true);
  Ref<SceneObject> object(music->PlayerAudio(0, false, {}, 1.0f));
  world.Advance(kClip / 2);
  ASSERT_FALSE(Sound(object.get())->isPlaying());
  ShowKitchen(false);
  music->Continue(false);
  EXPECT_TRUE(Sound(object.get())->isPlaying());
  EXPECT_NEAR(Sound(object.get())->time(), 0.0f, 1e-4f) << "from its start";
  world.Advance(kClip / 2 + 2 * kFrame);
  EXPECT_FALSE(object) << "destroyed half-way through: its wait began when it was made";
}

TEST_F(MusicMangerTest, AnIdPastTheClipsDoesNothing) {
  EXPECT_EQ(music->PlayerAudio(MusicManger::kMusicCount, true, {}, 1.0f), nullptr);
  EXPECT_EQ(music->PlayerAudio(MusicManger::kMusicCount + 3, false, {}, 1.0f, 2.0f), nullptr);
  EXPECT_TRUE(music->kitchenMusic().empty());
  EXPECT_TRUE(music->canteenMusic().empty());
  EXPECT_EQ(world.FindComponents<AudioSource>().size(), 1u) << "only the manager's own source";
}

TEST_F(MusicMangerTest, TheTimedFormLivesItsGivenTimeNotItsClip) {
  struct Case {
    float seconds;
    int frames;  // of 1/60 s until it is gone
  };
  for (const Case c : {Case{0.25f, 15}, Case{1.0f, 60}}) {
    SCOPED_TRACE(c.seconds);
    Ref<SceneObject> object(music->PlayerAudio(2, true, {}, 1.0f, c.seconds));
    int frames = 0;
    while (object && frames < 200) {
      world.Frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_TRUE(music->kitchenMusic().empty());
  }
}

TEST_F(MusicMangerTest, PlayAudioBelongsToNoViewAndEndsWithItsClip) {
  ShowKitchen(false);
  music->PlayAudio(2, {4.0f, 0.0f, 0.0f}, 0.5f);
  music->StopPlay(true);
  music->StopPlay(false);
  AudioSource* played = nullptr;
  for (auto* source : world.FindComponents<AudioSource>())
    if (source->clip == music->AllMusic[2]) played = source;
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->isPlaying()) << "no view's pause reaches it";
  Ref<SceneObject> object(&played->gameObject());
  world.Advance(kClip + 2 * kFrame);
  EXPECT_FALSE(object);
}

TEST_F(MusicMangerTest, StopPlayAndContinuePauseAndResumeOneViewOnly) {
  ShowKitchen(true);
  Ref<SceneObject> kitchen(music->PlayerAudio(0, true, {}, 1.0f));
  ShowKitchen(false);
  Ref<SceneObject> dining(music->PlayerAudio(1, false, {}, 1.0f));
  world.Advance(0.1f);

  music->StopPlay(true);
  EXPECT_TRUE(Sound(kitchen.get())->isPaused());
  EXPECT_TRUE(Sound(dining.get())->isPlaying());
  const float place = Sound(kitchen.get())->time();
  world.Advance(0.1f);
  EXPECT_FLOAT_EQ(Sound(kitchen.get())->time(), place) << "held where it paused";

  music->Continue(true);
  EXPECT_TRUE(Sound(kitchen.get())->isPlaying());
  EXPECT_FLOAT_EQ(Sound(kitchen.get())->time(), place) << "resumed, not restarted";

  music->StopPlay(false);
  EXPECT_TRUE(Sound(dining.get())->isPaused());
  EXPECT_TRUE(Sound(kitchen.get())->isPlaying());
}

// ---- the finishing source ------------------------------------------------------------

TEST_F(MusicMangerTest, PlayFinishNeitherMovesNorRestartsAPlayingSourceAndKeepsItsFirstClip) {
  music->PlayFinish(2, {1.0f, 0.0f, 0.0f}, 0.5f);
  SceneObject* finish = music->finishVoice();
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(Sound(finish)->isPlaying());
  EXPECT_EQ(Sound(finish)->clip, music->AllMusic[2]);

  world.Advance(kClip / 2);
  const float place = Sound(finish)->time();
  music->PlayFinish(0, {9.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(finish->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(Sound(finish)->time(), place);
  EXPECT_FLOAT_EQ(Sound(finish)->volume, 0.5f);

  world.Advance(kClip);  // ended
  music->PlayFinish(0, {9.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(music->finishVoice(), finish) << "the one source, reused";
  EXPECT_EQ(finish->transform().position(), glm::vec3(9.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Sound(finish)->isPlaying());
  EXPECT_EQ(Sound(finish)->clip, music->AllMusic[2]) << "the clip of the first call";
  EXPECT_FLOAT_EQ(Sound(finish)->volume, 1.0f);

  music->StopEatvoice();
  EXPECT_TRUE(Sound(finish)->isPaused());
  music->PlayFinish(2, {}, 1.0f);
  EXPECT_TRUE(Sound(finish)->isPlaying()) << "a paused source resumes";
}

// ---- the eating noise ----------------------------------------------------------------

class MusicEatTest : public MusicMangerTest {
 protected:
  void SetUp() override {
    MusicMangerTest::SetUp();
    table = world.CreateObject("Table0");
    other = world.CreateObject("Table1");
  }
  AudioSource* Noise() const { return Sound(music->eatVoice()); }

  SceneObject* table = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(MusicEatTest, TheFirstCallPlaysAtOnceEvenInTheKitchen) {
  ShowKitchen(true);
  music->StartEat(table);
  ASSERT_NE(music->eatVoice(), nullptr);
  EXPECT_TRUE(Noise()->isPlaying());
  EXPECT_EQ(Noise()->clip, music->AllMusic[MusicManger::kEatNoise]);
  EXPECT_FLOAT_EQ(Noise()->volume, 0.2f);
  EXPECT_EQ(music->last, table);
  EXPECT_EQ(music->replayGate(), 0.0f);
}

TEST_F(MusicEatTest, LaterReplaysOnlyInTheDiningRoomAndAtMostOncePerGate) {
  struct Case {
    bool kitchenShown;
    int replays;  // in 3 s of calls every frame
  };
  // The first call has made the noise; it has been stopped since. 0.5 s clips under a
  // 1.2 s gate: a replay at the first call, then one each 1.2 s.
  music->StartEat(table);
  music->StopEat(table);
  for (const Case c : {Case{true, 0}, Case{false, 3}}) {
    SCOPED_TRACE(c.kitchenShown ? "kitchen" : "dining room");
    ShowKitchen(c.kitchenShown);
    std::vector<float> starts;
    bool was = false;
    for (int frame = 0; frame < 180; ++frame) {
      music->StartEat(table);
      world.Frame(kFrame);
      const bool now = Noise()->isPlaying();
      if (now && !was) starts.push_back(world.time());
      was = now;
    }
    EXPECT_EQ(static_cast<int>(starts.size()), c.replays);
    for (size_t i = 1; i < starts.size(); ++i)
      EXPECT_NEAR(starts[i] - starts[i - 1], MusicManger::kEatReplayGap, 1.5f * kFrame) << "replay " << i;
    music->StopEat(table);
  }
}

// Stopping opens the gate at once; the timer of the replay it stopped must not then
// open the gate of the next replay early.
TEST_F(MusicEatTest, AStopDoesNotLeaveTheOldGateTimerToCutTheNextGateShort) {
  ShowKitchen(false);
  music->StartEat(table);  // the first call makes the noise
  world.Advance(kClip + kFrame);
  music->StartEat(table);  // a replay: the gate closes for 1.2 s
  ASSERT_EQ(music->replayGate(), 1.0f);
  world.Advance(0.5f);
  music->StopEat(table);
  music->StartEat(table);  // the open gate lets it replay, and closes for 1.2 s again
  ASSERT_EQ(music->replayGate(), 1.0f);
  world.Advance(MusicManger::kEatReplayGap - 0.5f + kFrame);  // past the stopped replay's end
  EXPECT_EQ(music->replayGate(), 1.0f) << "still closed: 1.2 s have not passed since the last replay";
  world.Advance(0.5f);
  EXPECT_EQ(music->replayGate(), 0.0f);
}

TEST_F(MusicEatTest, OnlyTheLastCallerStopsTheNoise) {
  music->StartEat(other);
  music->StartEat(table);  // playing: nothing but `last` changes
  ASSERT_TRUE(Noise()->isPlaying());
  music->StopEat(other);
  EXPECT_TRUE(Noise()->isPlaying()) << "not the last caller";
  EXPECT_EQ(music->last, table);

  ShowKitchen(false);
  world.Advance(kClip + kFrame);
  music->StartEat(table);  // a replay closes the gate
  ASSERT_EQ(music->replayGate(), 1.0f);
  music->StopEat(table);
  EXPECT_FALSE(Noise()->isPlaying());
  EXPECT_EQ(music->last, nullptr);
  EXPECT_EQ(music->replayGate(), 0.0f);
}

TEST_F(MusicEatTest, PauseAndContinueOfTheNoise) {
  ShowKitchen(false);
  music->StartEat(table);
  world.Advance(kClip + kFrame);
  music->StartEat(table);  // a replay: the gate is closed for 1.2 s
  world.Advance(0.1f);
  music->StopEat();
  ASSERT_TRUE(Noise()->isPaused());

  struct Case {
    bool kitchenShown;
    bool lastIsSet;
    bool resumes;
  };
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(std::string(c.kitchenShown ? "kitchen" : "dining room") + (c.lastIsSet ? ", last set" : ""));
    ShowKitchen(c.kitchenShown);
    music->last = c.lastIsSet ? table : nullptr;
    music->COntinueEat();
    EXPECT_EQ(Noise()->isPlaying(), c.resumes);
    music->StopEat();
  }
  world.Advance(MusicManger::kEatReplayGap);  // the gate opens again
  music->last = nullptr;
  music->COntinueEat();
  EXPECT_FALSE(Noise()->isPlaying()) << "an open gate does not resume it";
}

// ---- one of its kind -----------------------------------------------------------------

TEST_F(MusicMangerTest, ASecondManagerDestroysItsOwnObject) {
  Ref<SceneObject> second(&Make("MoreMusic")->gameObject());
  world.Frame(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(MusicManger::music(), music);
  EXPECT_NE(music->gameObject().GetComponent<AudioSource>(), nullptr) << "its own source, added at start";
}

TEST(MusicMangerAloneTest, NoManagerIsMadeOnDemand) {
  platform::World world;
  EXPECT_EQ(MusicManger::music(), nullptr);
}

TEST_F(MusicMangerTest, DumpGivesTheListsAndWhatPlays) {
  ShowKitchen(true);
  music->PlayerAudio(0, true, {}, 1.0f);
  music->PlayerAudio(1, false, {}, 1.0f);
  music->StartEat(world.CreateObject("Table0"));
  nlohmann::json out;
  music->DumpState(out);
  EXPECT_EQ(out["AllMusic"], MusicManger::kMusicCount);
  EXPECT_EQ(out["Kitchen_music"], 1);
  EXPECT_EQ(out["Canteen_music"], 1);
  EXPECT_EQ(out["playing"], nlohmann::json::array({"music0"}));
  EXPECT_EQ(out["voice"], true);
  EXPECT_EQ(out["eatvoice"], false);
  EXPECT_EQ(out["last"], "Table0");
}

// ---- each view's tune ----------------------------------------------------------------

class ViewTuneTest : public MusicMangerTest {
 protected:
  void SetUp() override {
    game = cakes_test::AddGameManager(world);
    music = Make("Music", true, kTuneClip);
    world.Frame(kFrame);
  }
  // Not a whole number of frames: each copy's wait ends a little after its clip does.
  static constexpr float kTuneClip = 0.51f;
  AudioSource* Tune(bool main) const { return Sound(music->tuneOf(main)); }
};

TEST_F(ViewTuneTest, TheShownViewsTunePlaysOnWithoutAGapFromCopyToCopy) {
  ASSERT_NE(Tune(true), nullptr);
  ASSERT_NE(Tune(false), nullptr);
  EXPECT_TRUE(Tune(true)->isPlaying());
  EXPECT_FALSE(Tune(false)->isPlaying()) << "the dining room is not shown";
  EXPECT_EQ(Tune(true)->clip, music->AllMusic[MusicManger::kKitchenTune]);
  EXPECT_EQ(Tune(false)->clip, music->AllMusic[MusicManger::kDiningTune]);

  // Every frame for four rounds: always sounding, its place always the time since the start.
  const double started = world.time() - Tune(true)->time();
  Ref<SceneObject> first(music->tuneOf(true));
  // How far apart two places in the clip are, across its end: 0.5 and 0.01 are 0.02 apart.
  auto apart = [](double a, double b) {
    const double length = kTuneClip;
    double d = std::fmod(a - b, length);
    if (d < 0.0) d += length;
    return std::min(d, length - d);
  };
  for (int frame = 0; frame < 130; ++frame) {
    world.Frame(kFrame);
    ASSERT_NE(Tune(true), nullptr) << "frame " << frame;
    ASSERT_TRUE(Tune(true)->isPlaying()) << "frame " << frame;
    EXPECT_LT(apart(Tune(true)->time(), world.time() - started), 1e-3) << "frame " << frame;
  }
  EXPECT_FALSE(first) << "the first copy is gone";
  EXPECT_EQ(music->kitchenMusic().size(), 1u) << "one copy at a time";
  EXPECT_EQ(music->canteenMusic().size(), 1u);
}

TEST_F(ViewTuneTest, AViewSwitchPausesOneTuneAndResumesTheOtherWhereItWas) {
  world.Advance(0.2f);
  game->ChangeScene();  // to the dining room
  ASSERT_FALSE(game->main);
  EXPECT_TRUE(Tune(true)->isPaused());
  EXPECT_TRUE(Tune(false)->isPlaying());
  const float kitchenPlace = Tune(true)->time();

  // Past several ends of the paused tune's wait: each copy takes over the place it was left at.
  world.Advance(3 * kTuneClip);
  ASSERT_NE(Tune(true), nullptr);
  EXPECT_TRUE(Tune(true)->isPaused());
  EXPECT_NEAR(Tune(true)->time(), kitchenPlace, 1e-4f);
  EXPECT_TRUE(Tune(false)->isPlaying());

  game->ChangeScene();  // back to the kitchen
  EXPECT_TRUE(Tune(true)->isPlaying());
  EXPECT_NEAR(Tune(true)->time(), kitchenPlace, 1e-4f) << "picked up where it paused";
  EXPECT_TRUE(Tune(false)->isPaused());
}

}  // namespace

namespace {

// The player's eating-noise switch governs this noise too: off, no call plays it and a
// round under way stops.
TEST_F(MusicEatTest, ThePlayersSwitchSilencesTheNoise) {
  ShowKitchen(false);
  music->StartEat(table);
  ASSERT_TRUE(Noise()->isPlaying());
  Settings::EatingNoise(false);
  for (int frame = 0; frame < 180; ++frame) {
    music->StartEat(table);
    world.Frame(kFrame);
    ASSERT_FALSE(Noise()->isPlaying()) << "frame " << frame;
  }

  Settings::EatingNoise(true);
  music->StartEat(table);
  EXPECT_TRUE(Noise()->isPlaying());
}

// The tunes and the jingle follow the music volume; the eating noise is an effect.
TEST_F(MusicEatTest, TunesAndJingleAreMusicTheEatingNoiseIsAnEffect) {
  ShowKitchen(true);
  SceneObject* tune = music->PlayerAudio(MusicManger::kKitchenTune, true, {}, 0.35f);
  music->PlayFinish(MusicManger::kFinishJingle, {}, 0.5f);
  music->StartEat(table);
  EXPECT_EQ(Sound(tune)->group, platform::AudioGroup::Music);
  EXPECT_EQ(Sound(music->finishVoice())->group, platform::AudioGroup::Music);
  EXPECT_EQ(Noise()->group, platform::AudioGroup::Effects);
}

}  // namespace
