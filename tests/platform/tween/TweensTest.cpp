// Tweens: each kind reaches its end with the default ease, loops, kill, pause,
// delay, and what happens when targets die or callbacks change things meanwhile.
#include "platform/tween/Tweening.h"

#include "platform/scene/World.h"
#include "platform/ui/GroupFader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace platform {
namespace {

constexpr float kFrame = 0.1f;

class Dial : public Component {
 public:
  const char* ClassName() const override { return "Dial"; }
  float value = 10.0f;
};

class TweensTest : public ::testing::Test {
 protected:
  TweensTest() { object = world.CreateObject("cake"); }
  Transform& transform() { return object->transform(); }
  float x() const { return object->transform().position().x; }
  // Runs whole frames of `dt` covering `seconds`.
  void Run(float seconds, float dt = kFrame) {
    for (long i = std::lround(seconds / dt); i > 0; --i) world.Frame(dt);
  }

  World world;
  SceneObject* object = nullptr;
};

// Every kind: three quarters of the way at half time (the default ease is OutQuad),
// exactly on the end value at the end, one completion call.
TEST_F(TweensTest, EachKindEndsOnItsValueWithTheDefaultEase) {
  struct Case {
    const char* name;
    std::function<Tween(SceneObject&)> start;
    std::function<float(SceneObject&)> progress;  // 0 at the start value, 1 at the end value
  };
  const Case cases[] = {
      {"Move",
       [](SceneObject& o) {
         o.transform().SetPosition({1, 2, 3});
         return tween::Move(o.transform(), {5, 6, 7}, 1.0f);
       },
       [](SceneObject& o) { return (o.transform().position().z - 3.0f) / 4.0f; }},
      {"MoveY",
       [](SceneObject& o) {
         o.transform().SetPosition({1, 2, 3});
         return tween::MoveY(o.transform(), 4.0f, 1.0f);
       },
       [](SceneObject& o) {
         glm::vec3 p = o.transform().position();
         EXPECT_EQ(p.x, 1.0f);
         EXPECT_EQ(p.z, 3.0f);
         return (p.y - 2.0f) / 2.0f;
       }},
      {"Scale", [](SceneObject& o) { return tween::Scale(o.transform(), 3.0f, 1.0f); },
       [](SceneObject& o) { return (o.transform().localScale().y - 1.0f) / 2.0f; }},
      {"Fade", [](SceneObject& o) { return tween::Fade(*o.AddComponent<GroupFader>(), 0.0f, 1.0f); },
       [](SceneObject& o) { return 1.0f - o.GetComponent<GroupFader>()->alpha; }},
      {"To",
       [](SceneObject& o) {
         Dial* d = o.AddComponent<Dial>();
         return tween::To(*d, [d] { return d->value; }, [d](float v) { d->value = v; }, 20.0f, 1.0f);
       },
       [](SceneObject& o) { return (o.GetComponent<Dial>()->value - 10.0f) / 10.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = *world.CreateObject(c.name);
    int completions = 0;
    Tween t = c.start(o).OnComplete([&] { ++completions; });
    EXPECT_EQ(c.progress(o), 0.0f);  // nothing moves before the first frame
    Run(0.5f);
    EXPECT_NEAR(c.progress(o), 0.75f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    Run(0.5f);
    EXPECT_EQ(c.progress(o), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Run(0.5f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweensTest, ASetEaseReplacesTheDefault) {
  tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(TweensTest, StartValuesAreReadAtCreation) {
  tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
  transform().SetPosition({100, 0, 0});  // moved by someone else before the first frame
  Run(0.5f);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    float endX;
  };
  const Case cases[] = {
      {3, LoopType::Restart, 4.0f},
      {2, LoopType::Yoyo, 0.0f},  // an even number of back-and-forth runs ends at the start
      {3, LoopType::Yoyo, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    transform().SetPosition({0, 0, 0});
    int completions = 0;
    tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    Run(1.5f);
    // Half way through the second run: a restart is half way out again, a yoyo half way back.
    EXPECT_NEAR(x(), 2.0f, 1e-3f);
    Run(static_cast<float>(c.loops) - 1.6f);
    EXPECT_EQ(completions, 0);
    Run(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x(), c.endX);
  }
}

TEST_F(TweensTest, AnEndlessYoyoGoesBackAndForthAndNeverCompletes) {
  bool completed = false;
  Tween t = tween::MoveX(transform(), 4.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { completed = true; });
  for (int run = 1; run <= 20; ++run) {
    Run(1.0f);
    EXPECT_NEAR(x(), run % 2 ? 4.0f : 0.0f, 1e-3f) << "after run " << run;
  }
  Run(0.3f);
  EXPECT_NEAR(x(), 1.2f, 1e-3f);  // an even number of runs done: going out again
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweensTest, KillWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    transform().SetPosition({0, 0, 0});
    int completions = 0;
    Tween t = tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(x(), complete ? 4.0f : 2.0f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    Run(1.0f);
    EXPECT_EQ(x(), complete ? 4.0f : 2.0f);  // stays where the kill left it
    EXPECT_EQ(completions, complete ? 1 : 0);
    t.Kill(true);  // a second kill on an ended tween does nothing
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweensTest, KillAllOfAnObjectLeavesOthersRunning) {
  SceneObject* other = world.CreateObject("other");
  int completions = 0;
  tween::MoveX(transform(), 4.0f, 1.0f).OnComplete([&] { ++completions; });
  tween::Scale(transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween untouched = tween::MoveX(other->transform(), 4.0f, 1.0f);
  Run(0.5f);

  EXPECT_EQ(tween::Kill(*object, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(x(), 4.0f);
  EXPECT_EQ(transform().localScale(), glm::vec3(2.0f));
  EXPECT_TRUE(untouched.IsActive());
  EXPECT_EQ(tween::Kill(*object), 0);
  EXPECT_EQ(tween::Kill(other->transform()), 1);
  EXPECT_FALSE(untouched.IsActive());
  EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, PauseHoldsAndPlayResumes) {
  int completions = 0;
  Tween t = tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Run(0.5f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Run(2.0f);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
  EXPECT_EQ(completions, 0);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Run(0.3f);
  EXPECT_NEAR(x(), 3.2f, 1e-3f);
  Run(0.2f);
  EXPECT_EQ(x(), 4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ADelayWaitsBeforeMoving) {
  int completions = 0;
  tween::MoveX(transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Run(0.4f);
  EXPECT_EQ(x(), 0.0f);
  Run(0.6f);
  EXPECT_NEAR(x(), 2.0f, 1e-3f);
  Run(0.4f);
  EXPECT_EQ(completions, 0);
  Run(0.1f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, AZeroLengthTweenCompletesInTheNextFrame) {
  int completions = 0;
  tween::MoveX(transform(), 4.0f, 0.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 0);
  world.Frame(kFrame);
  EXPECT_EQ(x(), 4.0f);
  EXPECT_EQ(completions, 1);
}

// Each kind of target: once destroyed, the tween writes nothing more and never calls
// back (the setter writes through a raw pointer, so a late call would touch freed memory).
TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  struct Case {
    const char* name;
    std::function<Tween(SceneObject&)> start;
    bool destroyComponent;  // only the component goes, the object stays
  };
  const Case cases[] = {
      {"Move", [](SceneObject& o) { return tween::MoveX(o.transform(), 4.0f, 1.0f); }, false},
      {"Path",
       [](SceneObject& o) {
         std::vector<glm::vec3> points{{1, 0, 1}, {2, 0, 0}};
         return tween::Path(o.transform(), points, 1.0f);
       },
       false},
      {"Shake", [](SceneObject& o) { return tween::ShakePosition(o.transform(), 1.0f, glm::vec3(1.0f)); }, false},
      {"Fade", [](SceneObject& o) { return tween::Fade(*o.AddComponent<GroupFader>(), 0.0f, 1.0f); }, true},
      {"To",
       [](SceneObject& o) {
         Dial* d = o.AddComponent<Dial>();
         return tween::To(*d, [d] { return d->value; }, [d](float v) { d->value = v; }, 0.0f, 1.0f);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = world.CreateObject(c.name);
    int completions = 0;
    Tween t = c.start(*o).OnComplete([&] { ++completions; });
    Run(0.3f);
    if (c.destroyComponent)
      world.Destroy(o->components().back().get());
    else
      world.Destroy(o);
    Run(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // completing a dead target's tween stays quiet too
    EXPECT_EQ(completions, 0);
  }
  EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, ACallbackMayStartANewTweenOnTheSameObjectWhichMovesFromTheNextFrame) {
  int backHome = 0;
  tween::MoveX(transform(), 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    tween::MoveX(transform(), 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++backHome; });
  });
  // An ended tween after it leaves a free place, which the new one takes up.
  tween::Scale(transform(), 2.0f, 1.0f).Kill();
  Run(0.5f);
  EXPECT_EQ(x(), 4.0f);  // the new tween has not moved in the frame that made it
  Run(0.1f);
  EXPECT_NEAR(x(), 3.2f, 1e-3f);
  Run(0.4f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(backHome, 1);
}

TEST_F(TweensTest, ACallbackMayKillTweensAndDestroyObjects) {
  SceneObject* victim = world.CreateObject("victim");
  int otherCompletions = 0;
  Tween later = tween::Scale(transform(), 2.0f, 1.0f).OnComplete([&] { ++otherCompletions; });
  tween::MoveX(victim->transform(), 4.0f, 1.0f).OnComplete([&] { ++otherCompletions; });
  tween::MoveX(transform(), 4.0f, 0.5f).OnComplete([&] {
    later.Kill();
    world.Destroy(victim);
    tween::Kill(*object);  // its own tween has ended already: only new ones would go
  });
  Run(2.0f);
  EXPECT_EQ(otherCompletions, 0);
  EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, ASetterMayEndItsOwnTween) {
  Dial* d = object->AddComponent<Dial>();
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    d->value = 10.0f;
    int completions = 0;
    Tween t;
    t = tween::To(
            *d, [d] { return d->value; },
            [&](float v) {
              d->value = v;
              t.Kill(complete);
            },
            0.0f, 1.0f)
            .OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(d->value == 0.0f, complete);
  }
}

TEST_F(TweensTest, AnOldHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween old = tween::MoveX(transform(), 4.0f, 1.0f);
  old.Kill();
  Tween fresh = tween::MoveX(transform(), 8.0f, 1.0f).SetEase(Ease::Linear);
  old.Kill();
  old.Pause();
  old.SetEase(Ease::InBounce);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Run(0.5f);
  EXPECT_NEAR(x(), 4.0f, 1e-3f);

  Tween empty;
  empty.Kill(true);
  EXPECT_FALSE(empty.IsActive());
}

}  // namespace
}  // namespace platform
