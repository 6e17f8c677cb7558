#pragma once
// SingleInstance<T>: the base of a component that is the only one of its kind in a
// world (the game's managers). The first T to wake holds the world's slot for its
// kind; a later one destroys its own object as it wakes, so a scene that carries a
// second copy keeps the first and the copy's children go with it. The slot lives in
// the world: a fresh world starts with none, and it frees itself at the end of the
// frame in which its holder is destroyed.
//
// A manager adopts it in two lines, then names its own public accessor:
//   class ServerManger : public platform::SingleInstance<ServerManger> { ... };
//   void ServerManger::Awake() { if (!ClaimInstance()) return; ... }
//   ServerManger* ServerManger::Insetance() { return InstanceOrBare("ServerManger"); }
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
  // The instance of the current world; when it has none, a bare T (fields at their defaults) on a new root object
  // `objectName`, which holds the slot at once, even inside a World::Build that delays its Awake. Needs a current world.
  static T* InstanceOrBare(const char* objectName);
  // For T::Awake: takes the slot when it is free and answers true; a later T destroys its own object, answers false.
  bool ClaimInstance();
  // True while this component holds the slot; false for a copy on its way out (the guard of its Start and updates).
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
