#pragma once
// SingleInstance<T>: the base of a component that is the only one of its kind in a
// world (the game's managers). The first T to wake holds the world's slot for its
// kind; a later one destroys its own object as it wakes, so a scene that carries a
// second copy keeps the first and the copy's children go with it. The slot lives in
// the world: a fresh world starts with none, and it frees itself at the end of the
// frame in which its holder is destroyed.
//
// A manager adopts it in two lines, and its public accessor keeps the name it has:
//   class Pantry : public platform::SingleInstance<Pantry> { ... };
//   void Pantry::Awake() { if (!ClaimInstance()) return; ... }
//   Pantry* Pantry::Instance() { return InstanceOrBare("Pantry"); }  // or CurrentInstance(): none made
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {

template <typename T>
class SingleInstance : public Behaviour {
 protected:
  // The instance of the current world; null when it has none or no world is current.
  static T* CurrentInstance();
  // The current world's instance; without one, a bare T on a new root `objectName`, holding the slot before its Awake.
  static T* InstanceOrBare(const char* objectName);
  // For T::Awake: true when this takes the free slot or holds it; false for a later T, which destroys its own object.
  bool ClaimInstance();
  // True while this holds the slot; false for a copy on its way out (the guard of its Start and updates).
  bool IsInstance() const;

 private:
  struct Slot {
    Ref<T> holder;
  };
  static Ref<T>& HolderIn(World& world) { return world.Static<Slot>().holder; }
  T* self() { return static_cast<T*>(this); }
};

template <typename T>
T* SingleInstance<T>::CurrentInstance() {
  return World::HasCurrent() ? HolderIn(World::Current()).get() : nullptr;
}

template <typename T>
T* SingleInstance<T>::InstanceOrBare(const char* objectName) {
  World& world = World::Current();
  Ref<T>& holder = HolderIn(world);
  if (!holder) holder = world.CreateObject(objectName)->template AddComponent<T>();
  return holder.get();
}

template <typename T>
bool SingleInstance<T>::ClaimInstance() {
  Ref<T>& holder = HolderIn(world());
  if (!holder) holder = self();
  if (holder.get() == self()) return true;
  world().Destroy(&gameObject());
  return false;
}

template <typename T>
bool SingleInstance<T>::IsInstance() const {
  return HolderIn(world()).get() == static_cast<const T*>(this);
}

}  // namespace platform
