#pragma once
// Pose: shows what a character does, read off its animation controller's
// parameters — walking (a bob and a rocking stride), carrying (arms forward),
// seated (lowered, legs forward), eating, resting and sweeping (the broom going
// to and fro). A still pose costs one comparison a frame: the controller's change
// count says when to look again. Pure looks, out of the state dump.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace platform {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace platform

namespace content {

class Pose : public platform::Component {
 public:
  // Whose parameters these are: the two controllers number "State" differently.
  enum class Role { Customer, Waiter };
  enum class Look { Stand, Walk, Carry, Sit, Eat, Sweep };

  static constexpr float kSeatDrop = 0.38f;        // world units the body sinks to sit
  static constexpr float kStride = 7.0f;           // radians of the stride's cycle per world unit walked
  static constexpr float kLegSwing = 18.0f;        // degrees the legs rock either way
  static constexpr float kSway = 5.0f;             // degrees the body rocks side to side
  static constexpr float kBob = 0.05f;             // world units up at each step
  static constexpr float kMovingSpeed = 0.2f;      // world units per second: slower is standing
  static constexpr float kEatPeriod = 1.4f;        // seconds from fork to mouth and back
  static constexpr float kSweepPeriod = 0.9f;      // seconds of one broom stroke and back
  static constexpr float kSweepAngle = 30.0f;      // degrees either way about up

  const char* ClassName() const override { return "Pose"; }

  Role role = Role::Customer;
  platform::Ref<platform::SceneObject> model;  // lowered to sit, bobbed while walking
  platform::Ref<platform::SceneObject> legs, arms;
  platform::Ref<platform::SceneObject> broom;  // the waiter's; turned while sweeping

  Look look() const { return look_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Look LookFromParameters() const;
  void ApplyStill();   // the look's resting shape
  void Walk();         // per frame while walking
  void Eat();
  void Sweep();

  platform::Ref<platform::Animator> animator_;
  platform::Ref<platform::NavAgent> agent_;
  uint64_t seenChanges_ = UINT64_MAX;
  Look look_ = Look::Stand;
  float walked_ = 0.0f;     // world units along the way, for the stride
  bool striding_ = false;   // the last frame was drawn mid-stride
};

}  // namespace content
