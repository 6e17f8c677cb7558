#pragma once
// ServerScript: a waiter. It walks with its NavAgent and has two kinds of task,
// both given by the service manager's dispatcher: fetch a counter cake and carry
// it to a table, or walk to a table and sweep it for 4 s. Between tasks it is
// free: it wanders to random walkable points and now and then rests.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace platform {
struct NavNode;
class Animator;
class NavAgent;
class SceneObject;
}  // namespace platform

class ServerScript : public platform::Behaviour {
 public:
  // The waiter's states, numbered as the dump shows them.
  enum class State {
    Fetch = 1,    // walking to the counter slot
    Carry = 2,    // walking to the table's cleaning spot with the cake
    Wander = 3,   // free: walking to a random walkable point
    GoRest = 4,   // free: walking to a rest point
    Rest = 5,     // free: halted at the rest point
    GoClean = 6,  // walking to the table's cleaning spot
    Clean = 7,    // halted, sweeping
  };
  // Values of the animation parameter "State".
  enum AnimState { kWalk = 0, kWalkWithCake = 1, kRestA = 2, kRestB = 3, kSweep = 4 };

  static constexpr float kFetchSpeed = 5.0f;       // world units per second on the way to the counter
  static constexpr float kFetchReach = 3.0f;       // arrived this close to the slot
  static constexpr float kTableReach = 0.5f;       // arrived this close to the table's cleaning spot
  static constexpr float kAfterDeliverySpeed = 3.0f;
  // World units a wander goes at most (straight): a stroll, not a march down the whole
  // room, which at kAfterDeliverySpeed through a full room takes longer than any walk may.
  static constexpr float kWanderReach = 12.0f;
  static constexpr float kRestChance = 0.4f;       // a wander arrival goes to rest on a draw above 1 - this
  static constexpr float kRestTime = 4.5f;         // seconds resting
  static constexpr float kCleanTime = 4.0f;        // seconds sweeping
  static constexpr float kCleanSoundDelay = 0.3f;  // seconds into the sweep when its loop starts
  static constexpr int kCleanSound = 10;           // SoundEffectControl index of the sweeping loop
  static constexpr float kCleanSoundVolume = 0.1f;

  const char* ClassName() const override { return "ServerScript"; }
  void DumpState(nlohmann::json& out) const override;

  // Starts a delivery: the cake on slot `obj` to `table`.
  void TakeCake(platform::SceneObject* obj, platform::SceneObject* table);
  // Starts a cleaning: walk to `pos` (the table's Cleanpos), then sweep `Table`.
  void CleanTable(platform::SceneObject* pos, platform::SceneObject* Table);
  // A random point of a random walkable node of the dining room's graph (not a passage's),
  // no farther than kWanderReach from the waiter when there is such a point.
  glm::vec3 WalkAround() const;

  platform::Ref<platform::SceneObject> Cakepos;  // where a carried cake sits (its local place and scale); in the template
  platform::Ref<platform::NavAgent> Ai;
  State state = State::Wander;
  platform::Ref<platform::SceneObject> anchor;   // the counter slot of the current delivery
  platform::Ref<platform::SceneObject> cake;     // the plate copy fetched or carried, or null
  platform::Ref<platform::SceneObject> table;    // the table of the current delivery or cleaning, or null
  platform::Ref<platform::SceneObject> Besom;    // the broom, shown only while sweeping; in the template
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::SceneObject> CleanPos; // the cleaning spot of the table being cleaned
  platform::Ref<platform::SceneObject> Sound;    // the sweeping loop's sound object

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // One method per state: what the waiter does on arriving.
  void ArriveAtCounter();
  void ArriveAtTable();
  void ArriveAtWanderPoint();
  void ArriveAtRestPoint();
  void ArriveAtCleaningSpot();

  static bool Wanders(const platform::NavNode& node);
  void StayRestpos();
  void ExitRest();        // delayed, kRestTime after arriving to rest
  void CleanUp();         // delayed, kCleanTime after the sweep began
  void PlayCleanSound();  // delayed, kCleanSoundDelay into the sweep
  void FindParts();       // the agent and the animation controller, when not yet found
  void SetAnim(int value);  // the animation parameter "State"
  void StopSweeping();    // loop off, broom away, walking and turning again
  void GiveUpTask();      // the task's slot, cake or table is gone: free again and wandering
};
