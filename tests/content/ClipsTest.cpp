// The sound effects: eleven clips in the order of the sound indices, each
// audible, as long as its use allows, loops without a click, and with the
// character of what it marks; and the music, whose tunes loop without a click.
#include "content/Clips.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using S = SoundEffectControl;

// Zero crossings per second: low for thuds and hums, high for hiss and bright pings.
float CrossingsPerSecond(const platform::AudioClip& clip) {
  const auto& s = clip.samples();
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  return static_cast<float>(crossings) / clip.length();
}

float Peak(const platform::AudioClip& clip) {
  float peak = 0.0f;
  for (float v : clip.samples()) peak = std::max(peak, std::abs(v));
  return peak;
}

class ClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips = new std::vector<platform::AudioClipPtr>(SoundClips()); }
  static void TearDownTestSuite() { delete clips; }
  static const platform::AudioClip& Clip(int index) { return *(*clips)[static_cast<size_t>(index)]; }
  static std::vector<platform::AudioClipPtr>* clips;
};
std::vector<platform::AudioClipPtr>* ClipsTest::clips = nullptr;

struct Expect {
  int index;
  const char* name;
  bool loop;
  float maxSeconds;  // one-shots are freed after their length: short ones stay cheap
};
constexpr Expect kExpected[] = {
    {S::kDecorationLands, "Pop", false, 0.15f}, {S::kCakeFlight, "Whoosh", false, 0.6f},
    {S::kIcingNozzle, "CreamSqueeze", true, 2.0f}, {S::kBrush, "BrushStrokes", true, 2.0f},
    {S::kViewSwitch, "Chime", false, 1.2f},     {S::kMoneyTap, "Coins", false, 0.8f},
    {S::kEating, "Eating", false, 2.5f},        {S::kDollop, "Dollop", false, 0.4f},
    {S::kCameraSlide, "RoomTone", true, 4.0f},  {S::kKnifeCut, "KnifeCut", false, 0.3f},
    {S::kCleaning, "Broom", true, 3.0f},
};

TEST_F(ClipsTest, ElevenClipsInTheOrderOfTheSoundIndices) {
  ASSERT_EQ(clips->size(), static_cast<size_t>(S::kSoundCount));
  for (const Expect& e : kExpected) {
    ASSERT_NE((*clips)[static_cast<size_t>(e.index)], nullptr) << e.name;
    EXPECT_EQ(Clip(e.index).name(), e.name) << e.index;
  }
}

TEST_F(ClipsTest, EachIsAudibleAndNoLongerThanItsUseAllows) {
  for (const Expect& e : kExpected) {
    const platform::AudioClip& clip = Clip(e.index);
    EXPECT_GT(Peak(clip), 0.3f) << e.name;
    EXPECT_LE(Peak(clip), 1.0f) << e.name;
    EXPECT_GT(clip.length(), 0.02f) << e.name;
    EXPECT_LE(clip.length(), e.maxSeconds) << e.name;
    // A loop under a second would be heard repeating.
    if (e.loop) {
      EXPECT_GE(clip.length(), 0.9f) << e.name;
    }
  }
}

TEST_F(ClipsTest, LoopsJoinTheirEndToTheirStartWithoutAClick) {
  for (const Expect& e : kExpected) {
    if (!e.loop) continue;
    const auto& s = Clip(e.index).samples();
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << e.name;
  }
}

TEST_F(ClipsTest, OneShotsEndInSilence) {
  for (const Expect& e : kExpected) {
    if (e.loop) continue;
    EXPECT_LT(std::abs(Clip(e.index).samples().back()), 0.02f) << e.name;
  }
}

TEST_F(ClipsTest, EachSoundsLikeWhatItMarks) {
  const float roomTone = CrossingsPerSecond(Clip(S::kCameraSlide));
  const float dollop = CrossingsPerSecond(Clip(S::kDollop));
  // Thuds and murmurs are low; bristles, blades and coins are bright.
  for (int bright : {S::kBrush, S::kKnifeCut, S::kMoneyTap, S::kViewSwitch, S::kDecorationLands}) {
    EXPECT_GT(CrossingsPerSecond(Clip(bright)), 2.0f * dollop) << Clip(bright).name();
    EXPECT_GT(CrossingsPerSecond(Clip(bright)), 2.0f * roomTone) << Clip(bright).name();
  }
  // A pop rises, a dollop falls: compare the first and last thirds.
  auto rising = [](const platform::AudioClip& clip) {
    const auto& s = clip.samples();
    const size_t third = s.size() / 3;
    int early = 0, late = 0;
    for (size_t i = 1; i < third; ++i) early += (s[i - 1] < 0) != (s[i] < 0);
    for (size_t i = s.size() - third + 1; i < s.size(); ++i) late += (s[i - 1] < 0) != (s[i] < 0);
    return late > early;
  };
  EXPECT_TRUE(rising(Clip(S::kDecorationLands)));
  EXPECT_FALSE(rising(Clip(S::kDollop)));
  EXPECT_GT(Clip(S::kEating).length(), 1.0f) << "eating is a stretch of chewing, not one bite";
}

TEST_F(ClipsTest, TheSameClipsEveryStart) {
  const std::vector<platform::AudioClipPtr> again = SoundClips();
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->samples(), (*clips)[i]->samples()) << i;
}

// ---- the music ----

class MusicClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips = new std::vector<platform::AudioClipPtr>(MusicClips()); }
  static void TearDownTestSuite() { delete clips; }
  static const platform::AudioClip& Clip(int index) { return *(*clips)[static_cast<size_t>(index)]; }
  static std::vector<platform::AudioClipPtr>* clips;
};
std::vector<platform::AudioClipPtr>* MusicClipsTest::clips = nullptr;

using M = MusicManger;

TEST_F(MusicClipsTest, TwoTunesAJingleAndTheEatingNoiseInTheManagersOrder) {
  ASSERT_EQ(clips->size(), static_cast<size_t>(M::kMusicCount));
  struct Expect {
    int index;
    const char* name;
    float minSeconds, maxSeconds;
  };
  // The tunes are four whole bars: long enough not to nag, short enough to make at start-up.
  const Expect expected[] = {{M::kKitchenTune, "KitchenTune", 7.9f, 8.1f},
                             {M::kDiningTune, "DiningTune", 9.9f, 10.1f},
                             {M::kFinishJingle, "FinishJingle", 0.3f, 1.5f},
                             {M::kEatNoise, "Eating", 1.0f, 2.5f}};
  for (const Expect& e : expected) {
    const platform::AudioClip& clip = Clip(e.index);
    EXPECT_EQ(clip.name(), e.name);
    EXPECT_GE(clip.length(), e.minSeconds) << e.name;
    EXPECT_LE(clip.length(), e.maxSeconds) << e.name;
    EXPECT_GT(Peak(clip), 0.3f) << e.name;
  }
  EXPECT_EQ(Clip(M::kEatNoise).samples(), SoundClips()[S::kEating]->samples()) << "the same chewing as the tables'";
}

TEST_F(MusicClipsTest, TheTunesLoopWithoutAClickAndSitUnderTheEffects) {
  for (int tune : {M::kKitchenTune, M::kDiningTune}) {
    const auto& s = Clip(tune).samples();
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << Clip(tune).name();
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05f) << Clip(tune).name();
    EXPECT_LE(Peak(Clip(tune)), 0.55f) << Clip(tune).name();
  }
  // Music in a key: mostly tones, so far fewer crossings than a hiss.
  for (int tune : {M::kKitchenTune, M::kDiningTune})
    EXPECT_LT(CrossingsPerSecond(Clip(tune)), 0.5f * CrossingsPerSecond(*SoundClips()[S::kBrush])) << tune;
}

TEST_F(MusicClipsTest, TheJingleEndsInSilence) {
  EXPECT_LT(std::abs(Clip(M::kFinishJingle).samples().back()), 0.02f);
}

TEST_F(MusicClipsTest, TheSameClipsEveryStart) {
  const std::vector<platform::AudioClipPtr> again = MusicClips();
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->samples(), (*clips)[i]->samples()) << i;
}

}  // namespace
}  // namespace content
