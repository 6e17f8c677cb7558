// Animation parameters by name: typed by their first Set, defaults otherwise.
#include "platform/anim/Animator.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

TEST(AnimatorTest, ParametersReadBackByTypeWithDefaults) {
  World world;
  auto* animator = world.CreateObject("Customer")->AddComponent<Animator>();
  animator->SetInteger("State", 3);
  animator->SetFloat("Blend", 4.0f);
  animator->SetBool("Eat", true);
  animator->SetFloat("IdleState", 7.0f);

  struct Case {
    const char* name;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // Reading by another type gives that type's default and converts nothing: State holds 3, yet
  // GetFloat returns 0 and GetBool returns false.
  const Case cases[] = {
      {"State", 3, 0.0f, false},     {"Blend", 0, 4.0f, false},     {"Eat", 0, 0.0f, true},
      {"IdleState", 0, 7.0f, false}, {"Animation", 0, 0.0f, false},  // never set
  };
  for (const Case& c : cases) {
    EXPECT_EQ(animator->GetInteger(c.name), c.asInt) << c.name;
    EXPECT_FLOAT_EQ(animator->GetFloat(c.name), c.asFloat) << c.name;
    EXPECT_EQ(animator->GetBool(c.name), c.asBool) << c.name;
  }
  EXPECT_TRUE(animator->HasParameter("Eat"));
  // The loop above has already read Animation with all three getters, so this also shows that
  // reading a name does not create it.
  EXPECT_FALSE(animator->HasParameter("Animation"));

  // A Set of another type leaves the parameter as it was.
  animator->SetBool("State", true);
  animator->SetFloat("State", 1.5f);
  EXPECT_EQ(animator->GetInteger("State"), 3);
  EXPECT_FALSE(animator->GetBool("State"));

  nlohmann::json dump;
  animator->DumpState(dump);
  // The dump comes after the two mistyped Sets, so it must show the integer 3, not true or 1.5.
  EXPECT_EQ(dump["parameters"]["State"], 3);
  EXPECT_EQ(dump["parameters"]["Eat"], true);
}

TEST(AnimatorTest, ChangeCountTellsAPlayerWhenToLookAgain) {
  World world;
  auto* animator = world.CreateObject("Waiter")->AddComponent<Animator>();
  EXPECT_EQ(animator->changeCount(), 0u);
  // Zero is also what an unset parameter reads as, but this first Set still counts because it
  // creates the parameter. The change to 1 makes the count 2.
  animator->SetInteger("State", 0);
  animator->SetInteger("State", 1);
  EXPECT_EQ(animator->changeCount(), 2u);
  // A player that compares counts must not be woken by a Set that changed nothing, so neither of
  // these two calls may raise it.
  animator->SetInteger("State", 1);   // the same value
  animator->SetFloat("State", 2.0f);  // the wrong type
  EXPECT_EQ(animator->changeCount(), 2u);
}

}  // namespace
}  // namespace platform
