#pragma once
// Component: a behaviour attached to a scene object. The world calls its
// lifecycle methods:
//   Awake      once, when the object is first active (at Instantiate, or at the
//              end of a scene build, after the builder has set the fields)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first FixedUpdate, Update or LateUpdate
//   FixedUpdate every fixed step (0.02 s of game time)
//   Update / LateUpdate every frame
//   OnTap / OnDrag when a press lands on the object's collider / while it is held
//   OnDisable  when it stops being active and enabled; its routines stop then
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed
#include "platform/scene/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class SceneObject;
class Transform;
class World;
class Routine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  // A disabled component gets no updates and no taps; its object stays as it is.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // True from Destroy of this component until it is gone at the end of the frame (a
  // destroyed object marks its components only then, as they go).
  bool destroyPending() const { return destroyPending_; }
  // Its rank among the world's live and pending components by time of making: earlier
  // made, lower. Ranks close up as components go, but never change places.
  size_t creationOrder() const { return slot_; }

  // Class name for state dumps and messages.
  virtual const char* ClassName() const = 0;
  // Writes this component's live state (its fields under their own names) into `out`.
  virtual void DumpState(nlohmann::json& out) const;
  // True for the game's own behaviours (see Behaviour); engine parts answer false.
  virtual bool IsBehaviour() const { return false; }

  // --- delayed calls: a method of this component by name ----------------------
  // Calls `method` once after `delay` seconds of game time.
  template <typename C>
  void Invoke(void (C::*method)(), const char* name, float delay);
  // Calls `method` after `firstDelay` s and then every `period` s (period > 0).
  template <typename C>
  void InvokeRepeating(void (C::*method)(), const char* name, float firstDelay, float period);
  void CancelInvoke();                   // every delayed call of this component
  void CancelInvoke(const char* name);   // only those of that method
  bool IsInvoking(const char* name) const;

  // --- timed routines -------------------------------------------------------------
  // Runs `routine` at once up to its first wait; it resumes from the frame loop.
  void StartCoroutine(Routine&& routine);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The loop's three steps. Reaching one of these bodies shows that the class has no such
  // step of its own; a component that has none of the three leaves the loop for good.
  virtual void FixedUpdate() { stepsMissing_ |= kNoFixedUpdate; }
  virtual void Update() { stepsMissing_ |= kNoUpdate; }
  virtual void LateUpdate() { stepsMissing_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTap() {}
  virtual void OnDrag() {}

 private:
  friend class World;
  friend class SceneObject;
  friend class Input;
  // period < 0: once.
  void InvokeFunction(const char* name, std::function<void()> call, float delay, float period);

  SceneObject* object_ = nullptr;
  // Index in the world's list of every component, which is in making order: the order
  // in which the loop calls components.
  size_t slot_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and no OnDisable since
  bool awaitingStart_ = false;  // on the world's list of components whose Start is due
  bool destroyPending_ = false;
  // Which of the loop's steps this class turned out not to have (a still ornament, a pooled
  // drop: a mesh and its renderer are drawn, never stepped).
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  static constexpr uint8_t kStepless = kNoFixedUpdate | kNoUpdate | kNoLateUpdate;
  uint8_t stepsMissing_ = 0;
  bool stepless() const { return stepsMissing_ == kStepless; }
};

template <typename C>
void Component::Invoke(void (C::*method)(), const char* name, float delay) {
  C* self = static_cast<C*>(this);
  InvokeFunction(name, [self, method] { (self->*method)(); }, delay, -1.0f);
}

template <typename C>
void Component::InvokeRepeating(void (C::*method)(), const char* name, float firstDelay, float period) {
  C* self = static_cast<C*>(this);
  InvokeFunction(name, [self, method] { (self->*method)(); }, firstDelay, period);
}

}  // namespace platform

namespace platform {

// Behaviour: the base of the game's own component classes. The state dump lists
// every object that carries one.
class Behaviour : public Component {
 public:
  bool IsBehaviour() const final { return true; }
};

}  // namespace platform
