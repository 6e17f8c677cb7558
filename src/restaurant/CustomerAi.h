#pragma once
// CustomerAi: a customer. Made at the street by the service manager, it queues at
// the door until a table gives it a seat, walks there (half of them by way of a
// visiting spot, where they stand for a while), sits and eats while the table has
// a cake, and when the meal ends walks back to the street and is gone.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace platform

class CustomerAi : public platform::Behaviour {
 public:
  // The customer's states, numbered as the dump shows them.
  enum class State {
    Queue = 0,    // walking to or standing at its queue place
    ToSeat = 1,   // walking to its seat
    ToVisit = 2,  // walking to a visiting spot
    Seated = 3,   // seated; eats while the table has a cake
    Leave = 4,    // walking to a street point; gone on arrival
    Visit = 5,    // standing at the visiting spot
  };
  // Values of the animation parameter "State".
  enum AnimState { kWalk = 0, kStand = 2, kSit = 3 };

  static constexpr float kSeatReach = 2.0f;        // arrived this close to the seat, the spot and the street
  static constexpr float kFlourishPeriod = 10.0f;  // seconds of queuing per idle flourish
  static constexpr float kStepForward = 0.3f;      // a sofa customer steps this far forward to get up
  static constexpr float kStepBack = 1.0f;         // a chair customer steps this far back

  const char* ClassName() const override { return "CustomerAi"; }
  void DumpState(nlohmann::json& out) const override;

  // Gives the customer seat `anchor` at `table` and sends it on its way.
  void MoveToTable(platform::SceneObject* anchor, platform::SceneObject* table);
  // The queue moved up: walking again, no flourish.
  void MoveToWait();
  // The meal is over: out of the seat (forward from a sofa) and off to the street.
  void FinishEat(bool forward);

  platform::Ref<platform::NavAgent> Ai;
  State state = State::Queue;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::SceneObject> Target;  // the seat marker: its place and facing are the seated pose
  platform::Ref<platform::SceneObject> Table;   // the table that gave the seat
  bool ChangeState = false;                     // takes the detour to a visiting spot
  float idlestate = 0.0f;                       // its own standing pose in the queue, 0..4
  float time = 0.0f;                            // seconds stood in the queue since the last flourish

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // One method per state: what the customer does once it has arrived.
  void StandInQueue();
  void ArriveAtSeat();
  void ArriveAtVisitSpot();
  void ArriveAtStreet();

  platform::Routine ITimer();  // the stay at a visiting spot
  void PlayIdleAnimation();
  void FindParts();            // the agent and the animation controller, when not yet found

  bool left_ = false;          // reached the street: counted and on its way out
};
