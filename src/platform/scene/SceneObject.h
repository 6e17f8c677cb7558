#pragma once
// SceneObject: an entity of the scene. It has a name, a transform, an active
// flag, a layer, children and components. Made by World::CreateObject or
// World::Instantiate, owned by the world, removed by World::Destroy.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class World;

class SceneObject : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  // Names from the root down joined by '/'; a name repeated among siblings gets
  // "#k" for its k-th repeat (k from 1), so every live object has its own path.
  std::string PathName() const;

  // The object's own flag, and whether it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer = 0;  // 0..31; a collision filter bit for ray casts and taps

  // Kept when the scene is unloaded (managers that live across scene loads).
  bool keepAcrossLoads() const { return keepAcrossLoads_; }
  void KeepAcrossLoads() { keepAcrossLoads_ = true; }

  size_t childCount() const { return transform_.childCount(); }
  SceneObject* GetChild(size_t index) const { return &transform_.GetChild(index)->gameObject(); }
  SceneObject* parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }
  // A descendant by relative path ("Stations/Station0"), or null.
  SceneObject* Find(std::string_view path) const;

  // --- components --------------------------------------------------------------
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  // The first component of type T on this object, or null.
  template <typename T>
  T* GetComponent() const;
  // The first T on this object or below it (depth first, this object first);
  // inactive objects are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Transform;
  Component* AttachComponent(std::unique_ptr<Component> component);
  void OnParentChanged(bool wasRoot);
  void RefreshActive();  // recomputes activeInHierarchy here and below, firing the callbacks
  int RepeatNumber() const;  // earlier siblings (or roots) of the same name
  template <typename F>
  void VisitDepthFirst(F&& f, bool includeInactive) const;

  World& world_;
  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossLoads_ = false;
  bool destroyPending_ = false;
  size_t slot_ = 0;  // index in the world's list of the objects it owns
  // RepeatNumber's answer, good while the world's names revision is this one: a dump
  // names every object, and a long row of like-named siblings must not be recounted
  // for each of them.
  mutable int repeat_ = 0;
  mutable uint64_t repeatRevision_ = ~uint64_t{0};
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
  return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
  return nullptr;
}

template <typename F>
void SceneObject::VisitDepthFirst(F&& f, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!f(*this)) return;
  for (size_t i = 0; i < childCount(); ++i) GetChild(i)->VisitDepthFirst(f, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst(
      [&](const SceneObject& o) {
        if (found) return false;
        found = o.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> all;
  VisitDepthFirst(
      [&](const SceneObject& o) {
        for (const auto& c : o.components_)
          if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) all.push_back(t);
        return true;
      },
      includeInactive);
  return all;
}

}  // namespace platform
