// Blinking pictures: the flip order and its period, the chain ended by hiding the
// object and started once again by showing it, and which picture is changed.
#include "ambience/ChangeImage.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;
constexpr const char* kScenePicture = "Scene";  // what the scene shows before the first flip

// An object with an on-screen image blinking between "A" (entry 0) and "B" (entry 1).
class ChangeImageTest : public ::testing::Test {
 protected:
  struct Flip {
    double at;           // world time of the frame that showed it
    std::string sprite;
  };

  ChangeImageTest() {
    object = world.CreateObject("Hint");
    picture = object->AddComponent<platform::Image>();
    picture->sprite = kScenePicture;
    blink = object->AddComponent<ChangeImage>();
    blink->AllSparit = {"A", "B"};
  }

  // Runs `seconds` of frames and gives every change of the picture in them.
  std::vector<Flip> Run(float seconds) {
    std::vector<Flip> flips;
    const double until = world.timeExact() + seconds;
    while (world.timeExact() < until - 1e-9) {
      const std::string before = picture->sprite;
      world.Frame(kFrame);
      if (picture->sprite != before) flips.push_back({world.timeExact(), picture->sprite});
    }
    return flips;
  }

  // Each flip comes a period after the one before (or after `from`), late by less than a frame.
  static void ExpectPeriod(const std::vector<Flip>& flips, double from) {
    double previous = from;
    for (const Flip& f : flips) {
      EXPECT_GE(f.at - previous, ChangeImage::kFlipTime - 1e-6) << "at " << f.at;
      EXPECT_LE(f.at - previous, ChangeImage::kFlipTime + kFrame + 1e-6) << "at " << f.at;
      previous = f.at;
    }
  }

  static std::vector<std::string> Sprites(const std::vector<Flip>& flips) {
    std::vector<std::string> out;
    for (const Flip& f : flips) out.push_back(f.sprite);
    return out;
  }

  platform::World world;
  platform::SceneObject* object = nullptr;
  platform::Image* picture = nullptr;
  ChangeImage* blink = nullptr;
};

TEST_F(ChangeImageTest, ThePictureAlternatesFromEntryOneEveryFlipTime) {
  const double start = world.timeExact();
  const std::vector<Flip> flips = Run(1.05f);
  EXPECT_EQ(Sprites(flips), (std::vector<std::string>{"B", "A", "B", "A", "B"}));
  ASSERT_FALSE(flips.empty());
  ExpectPeriod(flips, start);
  EXPECT_FALSE(blink->Straight) << "after five flips entry 0 comes next";
}

TEST_F(ChangeImageTest, HidingEndsTheChainAndShowingStartsOneNewChainWithStraightKept) {
  Run(0.5f);  // two flips: B, A
  ASSERT_EQ(picture->sprite, "A");
  ASSERT_TRUE(blink->Straight);
  Run(0.05f);  // partway to the next flip
  const std::size_t framesBefore = platform::Routine::LiveFrames();

  object->SetActive(false);
  EXPECT_EQ(platform::Routine::LiveFrames(), framesBefore - 1) << "the chain ended with the object";
  EXPECT_TRUE(Run(1.0f).empty()) << "no flip while hidden";
  EXPECT_EQ(picture->sprite, "A");

  const double shown = world.timeExact();
  object->SetActive(true);
  EXPECT_EQ(platform::Routine::LiveFrames(), framesBefore) << "one chain again, not two";
  const std::vector<Flip> flips = Run(0.85f);
  // The chain goes on from where it was (the next flip shows entry 1), a full period
  // after the showing, not the rest of the period cut short by the hiding.
  EXPECT_EQ(Sprites(flips), (std::vector<std::string>{"B", "A", "B", "A"}));
  ExpectPeriod(flips, shown);
  EXPECT_EQ(platform::Routine::LiveFrames(), framesBefore);
}

TEST_F(ChangeImageTest, AnOddNumberOfFlipsBeforeHidingResumesWithEntryZero) {
  Run(0.3f);  // one flip: B
  ASSERT_FALSE(blink->Straight);
  object->SetActive(false);
  Run(0.5f);
  object->SetActive(true);
  const std::vector<Flip> flips = Run(0.45f);
  EXPECT_EQ(Sprites(flips), (std::vector<std::string>{"A", "B"}));
}

// Which picture a flip changes: the on-screen image when there is one, else the world
// sprite; with neither, the flips still run and change nothing.
TEST(ChangeImageTargetTest, TheOnScreenImageIsPreferredOverTheWorldSprite) {
  const struct {
    const char* what;
    bool image;
    bool sprite;
  } cases[] = {{"image only", true, false}, {"sprite only", false, true}, {"both", true, true}, {"neither", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::World world;
    platform::SceneObject* object = world.CreateObject("Sign");
    platform::Image* image = c.image ? object->AddComponent<platform::Image>() : nullptr;
    platform::SpriteRenderer* sprite = c.sprite ? object->AddComponent<platform::SpriteRenderer>() : nullptr;
    if (image) image->sprite = kScenePicture;
    if (sprite) sprite->sprite = kScenePicture;
    auto* blink = object->AddComponent<ChangeImage>();
    blink->AllSparit = {"A", "B"};
    for (int i = 0; i < 15; ++i) world.Frame(kFrame);  // 0.25 s: one flip
    EXPECT_FALSE(blink->Straight);
    if (image) {
      EXPECT_EQ(image->sprite, "B");
    }
    if (sprite) {
      EXPECT_EQ(sprite->sprite, image ? kScenePicture : "B");
    }
  }
}

}  // namespace
