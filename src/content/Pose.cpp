/*
 * Poses a figure from its Animator's parameters by turning and moving a few parts directly. Update
 * picks a look only when the animator's change count moves, and ApplyStill lays out its resting
 * pose. Walk, Eat or Sweep then moves parts from that pose frame by frame. Start must come first,
 * since without an animator Update does nothing.
 */
#include "content/Pose.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

namespace {

// Values of "State" as each controller numbers them.
constexpr int kCustomerWalk = 0, kCustomerSit = 3;
constexpr int kWaiterWalk = 0, kWaiterCarry = 1, kWaiterSweep = 4;

constexpr float kHandsForward = -80.0f;   // degrees about x: arms held out with a cake
constexpr float kHandsOnTable = -40.0f;   // seated, forearms toward the table
constexpr float kForkLift = -50.0f;       // further, up to the mouth
constexpr float kHandsOnBroom = -35.0f;
constexpr float kLegsForward = -90.0f;    // seated
constexpr float kBroomTilt = -25.0f;      // its head ahead of the feet

// Sets the angles outright rather than adding to them, and skips a part the figure lacks.
void Turn(platform::SceneObject* o, float x, float y = 0.0f) {
  if (o) o->transform().SetLocalEulerAngles({x, y, 0.0f});
}

float Wave(float time, float period) { return std::sin(glm::two_pi<float>() * time / period); }

}  // namespace

void Pose::Start() {
  animator_ = gameObject().GetComponent<platform::Animator>();
  agent_ = gameObject().GetComponent<platform::NavAgent>();
}

void Pose::Update() {
  if (!animator_) return;
  if (animator_->changeCount() != seenChanges_) {
    seenChanges_ = animator_->changeCount();
    const Look next = LookFromParameters();
    // A stride has moved the body off its resting pose, so even an unchanged look is laid out
    // again.
    if (next != look_ || striding_) {
      look_ = next;
      ApplyStill();
    }
  }
  switch (look_) {
    case Look::Walk:
    case Look::Carry: Walk(); break;
    case Look::Eat: Eat(); break;
    case Look::Sweep: Sweep(); break;
    case Look::Stand:
    case Look::Sit: break;
  }
}

Pose::Look Pose::LookFromParameters() const {
  const int state = animator_->GetInteger("State");
  if (role == Role::Customer) {
    // Eat counts only while seated: with State back at 0 the customer walks, even if Eat is still
    // set.
    if (state == kCustomerSit) return animator_->GetBool("Eat") ? Look::Eat : Look::Sit;
    return state == kCustomerWalk ? Look::Walk : Look::Stand;
  }
  switch (state) {
    case kWaiterWalk: return Look::Walk;
    case kWaiterCarry: return Look::Carry;
    case kWaiterSweep: return Look::Sweep;
    default: return Look::Stand;
  }
}

// Resets what the moving looks touch (legs, model, arms and broom), so nothing of the last look
// lingers.
void Pose::ApplyStill() {
  striding_ = false;
  const bool seated = look_ == Look::Sit || look_ == Look::Eat;
  if (model) model->transform().SetLocalPosition({0.0f, seated ? -kSeatDrop : 0.0f, 0.0f});
  Turn(legs.get(), seated ? kLegsForward : 0.0f);
  if (model) model->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  float hands = 0.0f;
  if (seated) hands = kHandsOnTable;
  if (look_ == Look::Carry) hands = kHandsForward;
  if (look_ == Look::Sweep) hands = kHandsOnBroom;
  Turn(arms.get(), hands);
  Turn(broom.get(), kBroomTilt);
}

// The stride follows the ground covered, so a walker slowed by the crowd steps
// slower, and one held up stands still: legs rock, the body bobs and sways.
void Pose::Walk() {
  const glm::vec3 v = agent_ ? agent_->velocity() : glm::vec3(0.0f);
  const float speed = std::sqrt(v.x * v.x + v.z * v.z);
  if (speed < kMovingSpeed) {
    // Clears striding_ too, so a halted walker is reset once, not each frame.
    if (striding_) ApplyStill();
    return;
  }
  striding_ = true;
  // Wraps after 64 whole cycles of the sine, so the distance stays small and the phase does not
  // jump.
  walked_ = std::fmod(walked_ + speed * world().deltaTime(), glm::two_pi<float>() / kStride * 64.0f);
  const float phase = std::sin(walked_ * kStride);
  Turn(legs.get(), kLegSwing * phase);
  if (model) {
    model->transform().SetLocalPosition({0.0f, kBob * std::abs(phase), 0.0f});
    model->transform().SetLocalEulerAngles({0.0f, 0.0f, kSway * phase});
  }
}

void Pose::Eat() {
  // Turns the wave's 1 to -1 into a lift of 0 to 1, so the arms swing between -40 and -90 degrees.
  const float lift = 0.5f - 0.5f * Wave(world().time(), kEatPeriod);
  Turn(arms.get(), kHandsOnTable + kForkLift * lift);
}

// The tilt is passed again because Turn overwrites it along with the swing.
void Pose::Sweep() { Turn(broom.get(), kBroomTilt, kSweepAngle * Wave(world().time(), kSweepPeriod)); }

}  // namespace content
