// Audio sources keep time by the game clock: a one-shot sounds for exactly its
// length, a loop until stopped, a pause freezes the place. The same cases run
// over the silent device and the OpenAL device (null driver), which must only
// render what the clock says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Runs one AudioSource in a world, moves the game clock by known amounts and checks whether the
// source still plays and where it stands in its clip. SetUp adds the device before it creates the
// source, which starts with a 0.25 s clip. FramesPlaying then turns the time a sound has left into
// a count of frames, so 0.15 s must read as exactly 9. The suite is instantiated once for each
// backend, and the expected numbers are the same for both.
constexpr int kRate = 8000;  // Hz: clip lengths of whole milliseconds come out exact
constexpr float kFrame = Clock::kHeadlessFrameTime;

AudioClipPtr Clip(float seconds) {
  return std::make_shared<const AudioClip>("tone", kRate,
                                           std::vector<float>(static_cast<size_t>(seconds * kRate), 0.25f));
}

std::unique_ptr<AudioDevice> MakeDevice(const std::string& backend) {
  if (backend == "silent") return std::make_unique<SilentAudioDevice>();
  // Must be set before the device is created. The final 0 keeps a driver already chosen in the
  // environment.
  setenv("ALSOFT_DRIVERS", "null", 0);
  return OpenALAudioDevice::Create();
}

class AudioSourceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    auto device = MakeDevice(GetParam());
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
    // device.
    ASSERT_NE(device, nullptr) << "the null driver must open";
    world.AddSystem(std::move(device));
    source = world.CreateObject("sound")->AddComponent<AudioSource>();
    source->clip = Clip(0.25f);
  }

  // Frames of 1/60 s run while the source plays, up to `limit`.
  int FramesPlaying(int limit = 1000) {
    int frames = 0;
    // The limit ends the count for a sound that never stops, such as a loop.
    while (source->isPlaying() && frames < limit) {
      world.Frame(kFrame);
      ++frames;
    }
    return frames;
  }

  World world;
  // Points to a component of an object in `world`; the test does not own it.
  AudioSource* source = nullptr;
};

TEST_P(AudioSourceTest, OneShotSoundsForExactlyItsLengthOverThePitch) {
  struct Case {
    float length;  // seconds
    float pitch;
    int frames;  // of 1/60 s until it stops
  };
  // Frames are length / pitch * 60: 0.5 s at pitch 2 takes 15, 0.25 s at pitch 0.5 takes 30.
  const Case cases[] = {{0.25f, 1.0f, 15}, {0.1f, 1.0f, 6}, {1.0f, 1.0f, 60}, {0.5f, 2.0f, 15}, {0.25f, 0.5f, 30}};
  for (const Case& c : cases) {
    source->clip = Clip(c.length);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesPlaying(), c.frames) << c.length << " s at pitch " << c.pitch;
    // A sound that has run out is back at 0, as after Stop.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
  }
}

TEST_P(AudioSourceTest, OneShotEndsOnTheFrameItsLengthIsReached) {
  source->clip = Clip(0.5f);
  // Time that passes before Play must not count towards the sound.
  world.Frame(0.1f);
  source->Play();
  world.Frame(0.2f);
  world.Frame(0.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
  // Brings the total to 0.5 s; reaching the length is enough to end, without passing it.
  world.Frame(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

TEST_P(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  source->loop = true;
  source->Play();
  world.Advance(1.05f);  // four rounds and a bit
  EXPECT_TRUE(source->isPlaying());
  // 1.05 s less four rounds of 0.25 s leaves 0.05 s.
  EXPECT_NEAR(source->time(), 0.05f, 1e-3f);
  EXPECT_LT(source->time(), source->clipLength());
  world.Advance(60.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, LoopSwitchedOffFinishesItsCurrentRound) {
  source->loop = true;
  source->Play();
  world.Advance(0.6f);  // 2.4 rounds
  // The flag takes effect while the sound plays, without another Play. At 0.6 s the source is 0.1
  // s into its third round.
  source->loop = false;
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(FramesPlaying(), 9);  // the remaining 0.15 s of the third round
}

TEST_P(AudioSourceTest, PauseFreezesThePlaceAndResumeContinuesFromIt) {
  // The second pass can reuse the source because the first runs the sound to its end, so Play
  // starts from 0 again.
  for (bool byUnPause : {false, true}) {
    SCOPED_TRACE(byUnPause ? "resumed by UnPause" : "resumed by Play");
    source->Play();
    world.Advance(0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    float place = source->time();
    EXPECT_NEAR(place, 0.1f, 1e-3f);
    world.Advance(2.0f);  // far past the clip's end
    EXPECT_TRUE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), place);
    if (byUnPause) {
      source->UnPause();
    } else {
      source->Play();  // a paused source resumes rather than starting over
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesPlaying(), 9);  // the remaining 0.15 s
  }
}

TEST_P(AudioSourceTest, PauseAndUnPauseOnlyActWhereTheyApply) {
  source->Pause();  // stopped: stays stopped
  EXPECT_FALSE(source->isPaused());
  // UnPause resumes only a paused source; it does not start a stopped one.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->UnPause();  // playing: no change
  world.Advance(0.1f);
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
}

TEST_P(AudioSourceTest, StopRewindsAndPlayStartsOver) {
  source->Play();
  world.Advance(0.2f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->Play();
  // All 15 frames of the clip; going on from 0.2 s would give 3.
  EXPECT_EQ(FramesPlaying(), 15);
}

TEST_P(AudioSourceTest, PlayWhilePlayingStartsOver) {
  source->Play();
  world.Advance(0.2f);
  source->Play();
  // Unlike Play on a paused source, Play on a sounding one goes back to 0 at once, before any
  // frame.
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(FramesPlaying(), 15);
}

TEST_P(AudioSourceTest, SetTimeMovesThePlace) {
  source->Play();
  source->SetTime(0.2f);
  EXPECT_NEAR(source->time(), 0.2f, 1e-6f);
  // The 0.05 s left after 0.2 s.
  EXPECT_EQ(FramesPlaying(), 3);
  source->SetTime(0.1f);  // stopped: nothing to move
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_P(AudioSourceTest, InactiveObjectOrDisabledSourceIsSilent) {
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on an inactive object has no effect, so the source needs another Play once the object is
  // active.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, WithoutAClipNothingPlays) {
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->clipLength(), 0.0f);
  // A clip without samples has no length and is treated like no clip at all.
  source->clip = std::make_shared<const AudioClip>("empty", kRate, std::vector<float>{});
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // A clip taken away while playing ends the sound.
  source->clip = Clip(0.25f);
  source->Play();
  source->clip = nullptr;
  // Holds at once, with no frame run in between.
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, FieldsAreTheCallersAndShowInTheStateDump) {
  // Belongs to no object or world, so it shows the bare defaults.
  AudioSource fresh;
  EXPECT_FLOAT_EQ(fresh.volume, 1.0f);
  EXPECT_FALSE(fresh.loop);
  EXPECT_TRUE(fresh.spatial);
  EXPECT_FLOAT_EQ(fresh.pitch(), 1.0f);

  source->volume = 0.3f;
  source->loop = true;
  source->Play();
  // Twice the clip's length, so the state is still "playing" only because of the loop.
  world.Advance(0.5f);
  nlohmann::json dump;
  source->DumpState(dump);
  EXPECT_EQ(dump["clip"], "tone");
  EXPECT_EQ(dump["state"], "playing");
  EXPECT_FLOAT_EQ(dump["volume"].get<float>(), 0.3f);
  EXPECT_EQ(dump["loop"], true);
  source->SetPitch(100.0f);
  // SetPitch limits what it is given, so 100 reads back as the maximum.
  EXPECT_FLOAT_EQ(source->pitch(), AudioSource::kMaxPitch);
}

TEST_P(AudioSourceTest, DestroyedSourceLeavesTheDeviceQuiet) {
  source->loop = true;
  source->Play();
  // Lets the device see the playing source first, so that there is something to let go of.
  world.Frame(kFrame);
  world.Destroy(&source->gameObject());
  // The device is checked after one more frame, in which it can drop the destroyed source.
  world.Frame(kFrame);
  AudioStats stats = world.GetSystem<AudioDevice>()->stats();
  EXPECT_EQ(stats.voices, 0);
  EXPECT_EQ(stats.errors, 0);
}

// The backend's name becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values("silent", "openal"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace platform
