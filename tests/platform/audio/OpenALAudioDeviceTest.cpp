// The OpenAL device over the null driver: it uploads clips, gives playing
// sources library voices that follow the game clock, frees them when the sound
// ends, hears the world from the active camera, and never reports an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr int kRate = 22050;
constexpr float kFrame = Clock::kHeadlessFrameTime;

AudioClipPtr Clip(float seconds) {
  return std::make_shared<const AudioClip>("hum", kRate,
                                           std::vector<float>(static_cast<size_t>(seconds * kRate), 0.1f));
}

class OpenALAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto created = OpenALAudioDevice::Create();
    ASSERT_NE(created, nullptr) << "the null driver must open";
    device = created.get();
    world.AddSystem(std::move(created));
    clip = Clip(1.0f);
  }

  AudioSource* MakeSource(const glm::vec3& position = {0, 0, 0}) {
    SceneObject* o = world.CreateObject("sound");
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }

  void TearDown() override {
    if (device) {
      EXPECT_EQ(device->stats().errors, 0);
    }
  }

  World world;
  OpenALAudioDevice* device = nullptr;
  AudioClipPtr clip;
};

TEST_F(OpenALAudioDeviceTest, PlayingSourceGetsABufferAndAVoiceThatSounds) {
  AudioSource* s = MakeSource();
  s->volume = 0.5f;
  s->Play();
  world.Frame(kFrame);
  AudioStats stats = device->stats();
  EXPECT_EQ(stats.buffers, 1);
  EXPECT_EQ(stats.voices, 1);
  EXPECT_EQ(stats.playingVoices, 1);
  EXPECT_TRUE(device->IsVoicePlaying(*s));
  EXPECT_NEAR(device->VoiceTime(*s), s->time(), OpenALAudioDevice::kDriftTolerance);

  // A second source of the same clip shares its buffer.
  AudioSource* other = MakeSource();
  other->Play();
  world.Frame(kFrame);
  EXPECT_EQ(device->stats().buffers, 1);
  EXPECT_EQ(device->stats().playingVoices, 2);
}

TEST_F(OpenALAudioDeviceTest, VoiceEndsWithTheGameClockAndIsFreed) {
  AudioSource* s = MakeSource();
  s->Play();
  world.Frame(kFrame);
  world.Advance(clip->length());  // far faster than real time
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(device->IsVoicePlaying(*s));
  EXPECT_EQ(device->stats().voices, 0);
  // The clip stays uploaded while someone holds it, and goes once nobody does.
  EXPECT_EQ(device->stats().buffers, 1);
  s->clip.reset();
  clip.reset();
  world.Frame(kFrame);
  EXPECT_EQ(device->stats().buffers, 0);
}

TEST_F(OpenALAudioDeviceTest, VoiceFollowsTheGameClockWhenItRunsAhead) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  world.Frame(kFrame);
  world.Advance(0.5f);  // in no real time at all
  EXPECT_TRUE(device->IsVoicePlaying(*s));
  EXPECT_NEAR(device->VoiceTime(*s), s->time(), OpenALAudioDevice::kDriftTolerance);
  // A restart jumps the voice back to the beginning.
  s->Play();
  world.Frame(kFrame);
  EXPECT_NEAR(device->VoiceTime(*s), s->time(), OpenALAudioDevice::kDriftTolerance);
}

TEST_F(OpenALAudioDeviceTest, PauseStopAndLoopReachTheVoice) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  world.Frame(kFrame);
  s->Pause();
  world.Frame(kFrame);
  EXPECT_FALSE(device->IsVoicePlaying(*s));
  EXPECT_EQ(device->stats().voices, 1);  // kept for the resume
  s->UnPause();
  world.Frame(kFrame);
  EXPECT_TRUE(device->IsVoicePlaying(*s));
  world.Advance(2.5f);  // loops past its end
  EXPECT_TRUE(device->IsVoicePlaying(*s));
  s->Stop();
  world.Frame(kFrame);
  EXPECT_EQ(device->stats().voices, 0);
  s->Play();  // a stopped source plays again on a fresh voice
  world.Frame(kFrame);
  EXPECT_TRUE(device->IsVoicePlaying(*s));
}

TEST_F(OpenALAudioDeviceTest, ListenerHearsFromTheActiveCameraWithRightOnTheRight) {
  struct Case {
    float cameraYaw;         // degrees about up
    glm::vec3 sourceOffset;  // from the camera, world units
    float pan;               // -1 left .. 1 right
  };
  const Case cases[] = {
      {0, {3, 0, 0}, 1},    {0, {-3, 0, 0}, -1}, {0, {0, 0, 5}, 0},
      {180, {3, 0, 0}, -1}, {90, {0, 0, -3}, 1}, {90, {0, 0, 3}, -1},
  };
  SceneObject* cameraObject = world.CreateObject("camera");
  cameraObject->AddComponent<Camera>();
  const glm::vec3 cameraAt(10, 2, -4);
  cameraObject->transform().SetPosition(cameraAt);
  for (const Case& c : cases) {
    cameraObject->transform().SetEulerAngles({0, c.cameraYaw, 0});
    AudioSource* s = MakeSource(cameraAt + c.sourceOffset);
    s->Play();
    world.Frame(kFrame);
    EXPECT_NEAR(device->VoicePan(*s), c.pan, 1e-4f)
        << "yaw " << c.cameraYaw << " offset x " << c.sourceOffset.x << " z " << c.sourceOffset.z;
    world.Destroy(&s->gameObject());
  }
}

TEST_F(OpenALAudioDeviceTest, MoreSourcesThanVoicesPlaySilentlyWithoutErrors) {
  constexpr int kMany = 400;  // beyond the library's default of 256 voices
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kMany; ++i) sources.push_back(MakeSource());
  for (AudioSource* s : sources) s->Play();
  world.Frame(kFrame);
  AudioStats stats = device->stats();
  EXPECT_EQ(stats.voices, kMany);
  EXPECT_GT(stats.droppedVoices, 0);
  EXPECT_EQ(stats.playingVoices, kMany - stats.droppedVoices);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  // Freed voices serve new sounds.
  for (int i = 0; i < 100; ++i) sources[i]->Stop();
  world.Frame(kFrame);
  AudioSource* late = MakeSource();
  late->Play();
  world.Frame(kFrame);
  EXPECT_TRUE(device->IsVoicePlaying(*late));
}

TEST(AudioDeviceOpenTest, SilentWhenAskedOrWhenNoDeviceOpens) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  struct Case {
    AudioDeviceParams params;
    const char* backend;
  };
  const Case cases[] = {
      {{.silent = true}, "silent"},
      {{.deviceName = "no such sound device"}, "silent"},
      {{}, "openal"},
  };
  for (const Case& c : cases) {
    World world;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(c.params);
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->backendName(), c.backend);
    EXPECT_EQ(device->audible(), std::string(c.backend) == "openal");
    world.AddSystem(std::move(device));
    // Either way a sound keeps the game clock's time.
    auto* s = world.CreateObject("sound")->AddComponent<AudioSource>();
    s->clip = Clip(0.5f);
    s->Play();
    world.Advance(0.45f);
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.05f);
    EXPECT_FALSE(s->isPlaying());
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The two volume groups: a group's volume reaches the voices of its playing and
// paused sources at once, before any frame, and leaves the other group's alone.
TEST_F(OpenALAudioDeviceTest, AGroupsVolumeSetsTheGainOfItsVoicesAtOnce) {
  AudioSource* effect = MakeSource();
  effect->volume = 0.5f;
  effect->Play();
  AudioSource* tune = MakeSource();
  tune->group = AudioGroup::Music;
  tune->volume = 0.4f;
  tune->Play();
  AudioSource* paused = MakeSource();
  paused->group = AudioGroup::Music;
  paused->Play();
  world.Frame(kFrame);
  paused->Pause();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(device->VoiceGain(*effect), 0.5f);
  EXPECT_FLOAT_EQ(device->VoiceGain(*tune), 0.4f);

  struct Case {
    float music, effects, master;
  };
  const Case cases[] = {{0.8f, 1.0f, 1.0f}, {0.0f, 0.25f, 1.0f}, {1.0f, 1.0f, 0.5f}, {1.7f, -1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects << ", master " << c.master);
    device->masterVolume = c.master;
    device->SetGroupVolume(AudioGroup::Music, c.music);
    device->SetGroupVolume(AudioGroup::Effects, c.effects);
    const float music = std::clamp(c.music, 0.0f, 1.0f) * c.master;
    const float effects = std::clamp(c.effects, 0.0f, 1.0f) * c.master;
    EXPECT_FLOAT_EQ(device->VoiceGain(*tune), 0.4f * music);
    EXPECT_FLOAT_EQ(device->VoiceGain(*paused), music);
    EXPECT_FLOAT_EQ(device->VoiceGain(*effect), 0.5f * effects);
    // The frame after keeps it so.
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(device->VoiceGain(*tune), 0.4f * music);
    EXPECT_FLOAT_EQ(device->VoiceGain(*effect), 0.5f * effects);
    EXPECT_FLOAT_EQ(device->GainOf(*effect), 0.5f * effects);
  }
  // A source that starts later is heard at its group's volume from its first frame.
  AudioSource* late = MakeSource();
  late->group = AudioGroup::Music;
  late->Play();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(device->VoiceGain(*late), 1.0f);
  EXPECT_EQ(device->VoiceGain(*MakeSource()), -1.0f) << "no voice, no gain";
}

}  // namespace
}  // namespace platform
