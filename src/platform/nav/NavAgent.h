#pragma once
// NavAgent: the path-finding walker of a character. It joins the world's crowd
// when enabled (placed on the mesh nearest its object) and leaves it when disabled
// or destroyed. The crowd moves it once per fixed step, after the FixedUpdate
// calls, and its object follows: the position always, the facing when
// updateRotation is set. Moving the object by hand puts the agent there.
//
// A held agent (canMove false or isStopped) steps out of the Detour crowd, so that
// a seated customer or a resting waiter costs the crowd step nothing; walkers then
// pass it as if it were not there. On release it steps back in where its object
// stands and walks to its destination, even one set while it was held.
//
// Two walkers meeting head-on in a narrow gap can stand each other off for ever,
// and a walker in a crowd crossing its way can be jostled about on the spot: a
// walker whose way left (along its path) has not shrunk by kStallSpeedShare of its
// speed over kStallTime walks through the others for kPassTime, small and without
// steering round them, then keeps apart again. A walker the crowd sends on at speed
// that does not move at all for a quarter second (at the tip of a cut-out, its path
// running on straight down the cut's edge) is stepped a little the way it is sent,
// onto the floor there, and goes on from it.
//
// Settings are read at every step, so a change made in FixedUpdate takes effect
// in that same step.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class dtCrowd;
struct dtCrowdAgent;

namespace platform {

class NavCrowd;
class NavMesh;

class NavAgent : public Component {
 public:
  static constexpr float kStallTime = 1.0f;     // seconds on the way covering less than kStallSpeedShare
  static constexpr float kStallSpeedShare = 0.1f;  // ... of what maxSpeed would cover in them
  static constexpr float kPassTime = 1.5f;      // seconds it then walks through other walkers

  const char* ClassName() const override { return "NavAgent"; }

  // --- settings ---------------------------------------------------------------------
  float maxSpeed = 3.5f;             // world units per second, >= 0
  float acceleration = 20.0f;        // world units per second², > 0: how fast it speeds up and slows down
  float endReachedDistance = 0.2f;   // world units: this close to the destination counts as arrived
  float radius = 0.4f;               // world units, (0, NavCrowd::kMaxAgentRadius]: walkers keep apart by it
  float height = 1.8f;               // world units, > 0
  bool canMove = true;               // false: it neither moves nor places its object, and is out of the crowd
  bool isStopped = false;            // true: halted where it stands, out of the crowd; false releases it toward its destination
  bool updateRotation = true;        // turns its object to face its motion
  float rotationSpeed = 720.0f;      // degrees per second of that turn

  // --- destination ------------------------------------------------------------------
  // Where to walk (world units); a path search starts at the next step. The same
  // destination again changes nothing. A destination off the floor is walked toward
  // the nearest floor within NavMesh::kSearchHalfExtents, and is never reached when
  // that floor is farther from it than endReachedDistance.
  void SetDestination(const glm::vec3& destination);
  glm::vec3 destination() const { return destination_; }  // the last one set
  bool hasDestination() const { return hasDestination_; }

  // --- queries ------------------------------------------------------------------------
  // A path search is in progress: true from SetDestination until the crowd has a path.
  bool pathPending() const;
  // No search pending, and the object stands within endReachedDistance of the
  // destination (measured across the floor; it must also be within `height` of it).
  bool reachedDestination() const;
  // The agent's velocity after the last step (world units per second).
  glm::vec3 velocity() const { return velocity_; }
  // Whether it stands in the crowd, or stood there when it was held (false before a
  // mesh exists, or when no mesh lies near).
  bool onMesh() const { return slot_ >= 0 || held_; }
  // Whether it is held out of the crowd (canMove false or isStopped, seen at the last step).
  bool held() const { return held_; }
  // Seconds of steps, since the destination last changed, in which it was free to walk
  // and had not arrived; 0 while held or arrived.
  float walkingTime() const { return walking_; }
  // Walking through the others after a stall (kPassTime from the stall).
  bool passing() const { return passing_ > 0.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavCrowd;
  // Called by the crowd around each of its updates.
  void Join(dtCrowd& crowd, const NavMesh& mesh);
  void Leave(dtCrowd& crowd);
  void BeforeStep(dtCrowd& crowd, const NavMesh& mesh);
  void AfterStep(dtCrowd& crowd, const NavMesh& mesh, float dt);
  void Forget() { slot_ = -1; }  // the crowd was remade: join afresh
  bool InCrowd() const { return slot_ >= 0; }
  void CountWalk(float dt);      // after each step: the walkingTime clock
  void Hold(dtCrowd& crowd);      // steps out of the crowd while held
  void RequestPath(dtCrowd& crowd, const NavMesh& mesh);
  void ApplySettings(dtCrowd& crowd) const;
  void TurnToward(const glm::vec3& motion, float dt);
  float WayLeft(const dtCrowdAgent& agent) const;  // world units, across the floor

  NavCrowd* crowd_ = nullptr;  // set while enabled
  int slot_ = -1;              // index in the Detour crowd; -1 when not in it
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool requestDue_ = false;    // the destination has not been handed to the crowd yet
  bool searching_ = false;     // the crowd was still searching after the last step
  float walking_ = 0.0f;       // walkingTime
  float stalled_ = 0.0f;       // seconds into the current headway window
  float toGo_ = 0.0f;          // the way left to the destination after the last step
  float stallToGo_ = 0.0f;     // ... when that window began
  float passing_ = 0.0f;       // seconds left of walking through the others
  float pinned_ = 0.0f;        // seconds sent on by the crowd without moving at all
  bool held_ = false;          // out of the crowd because it was held at the last step
  glm::vec3 placedAt_{0.0f};   // the object's position as the agent last saw or set it
  glm::vec3 velocity_{0.0f};
};

}  // namespace platform
