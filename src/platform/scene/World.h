#pragma once
// World: one running game. It owns the scene objects, the clock, the scheduler,
// the routines, the tweens, the random source and the link to the persistent
// store, and runs the frame loop in this order:
//
//   input → fixed steps (0.02 s each, out of the accumulated frame time) → taps and
//   drags → Update → delayed calls, then routines → tweens → LateUpdate →
//   deferred destroys → render
//
// Everything the game calls "static" (manager instances, pools, shared offsets)
// lives in the current world, so a test can build a fresh world in the same
// process, and "the next start of the game" is a new world over the same store.
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Store;
class Scheduler;
class RoutineRunner;
class Tweens;
class World;

// A service that joins the frame loop at the stages that belong to the engine
// (input, taps, drawing). Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(World&) {}      // read input for this frame
  virtual void FixedStep(World&) {}       // after each fixed step's FixedUpdate calls (0.02 s)
  virtual void DispatchTaps(World&) {}    // after the fixed steps
  virtual void Render(World&) {}          // after the deferred destroys
};

// A named object template: a factory that builds a fresh object tree.
struct Template {
  std::string name;
  bool valid() const { return !name.empty(); }
};

class World {
 public:
  using Factory = std::function<SceneObject*(World&)>;

  // A world over `store` (not owned; it must outlive the world), or over a fresh
  // in-memory store when null. The new world becomes the current one.
  explicit World(Store* store = nullptr, uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that static accessors reach: the most recently made one still alive.
  static World& Current();
  static bool HasCurrent();
  void MakeCurrent();

  // --- services ------------------------------------------------------------------
  Store& GetStore() { return *store_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return *scheduler_; }
  RoutineRunner& routines() { return *routines_; }
  Tweens& tweens() { return *tweens_; }
  void AddSystem(std::unique_ptr<System> system);
  template <typename T>
  T* GetSystem() const;

  // --- time ------------------------------------------------------------------------
  const Clock& clock() const { return clock_; }
  float time() const { return static_cast<float>(clock_.time); }   // game seconds since start
  double timeExact() const { return clock_.time; }
  // Seconds of this frame; inside FixedUpdate, the fixed step (0.02 s).
  float deltaTime() const { return clock_.inFixedStep ? Clock::kFixedStep : clock_.deltaTime; }
  int64_t frameCount() const { return clock_.frameCount; }
  int targetFrameRate = -1;  // frames per second the window loop aims for; -1: display rate
  // True when the program runs with --debug: only then do the developer's keys act
  // (a stray key press must never wipe a player's progress). False in a fresh world.
  bool debug = false;

  // Runs one frame of `dt` seconds (cut to Clock::kMaxFrameTime).
  void Frame(float dt);
  // Runs frames of 1/60 s until `seconds` of game time have passed (headless driver).
  void Advance(float seconds);

  // --- objects -----------------------------------------------------------------------
  // A new empty object (at the root when parent is null). Inside a build, the
  // components added get Awake at the end of the build; outside, at once.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

  // Defers Awake/OnEnable of everything created until the outermost build ends, so a
  // builder can set the fields of its components first.
  class Build {
   public:
    explicit Build(World& world);
    ~Build();
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

   private:
    World& world_;
  };

  void RegisterTemplate(std::string name, Factory factory);
  bool HasTemplate(std::string_view name) const;
  // Looks a template up by resource path; an invalid Template when there is none.
  Template LoadTemplate(std::string_view path) const;
  // A fresh copy of the template's object tree, or null for an unknown template.
  SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);

  // Removes the object (with its children) or the component at the end of this frame.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys every root object not kept across loads (at the end of the frame).
  void UnloadScene();

  // The object at a path from the root ("Kitchen/Stations/Station0"), or null.
  SceneObject* Find(std::string_view path) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Every component, in creation order. A destroyed one leaves a null behind until
  // the list is next compacted (when half of it is such gaps), so skip nulls.
  const std::vector<Component*>& allComponents() const { return components_; }
  // Components alive or waiting for the end of the frame to be destroyed.
  size_t componentCount() const { return components_.size() - gaps_; }
  // Components the loop walks: active and enabled, Start due or done, and not yet found
  // to have none of the three steps.
  size_t liveComponentCount() const { return live_.size(); }
  // Changes whenever a component comes or goes or an object changes parent, so a
  // system can keep what it sorted out of the scene until the scene changes.
  uint64_t structureRevision() const { return structureRevision_; }
  void StructureChanged() { ++structureRevision_; }
  template <typename T>
  T* FindComponent() const;  // the first live T in creation order, or null
  template <typename T>
  std::vector<T*> FindComponents() const;

  // Per-world storage for what the game keeps static: one T per world, made on first use.
  template <typename T>
  T& Static();

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  void OnComponentAttached(Component& c);
  void Activate(Component& c);    // Awake if needed, then OnEnable
  // OnDisable; the routines stop too when the object itself went inactive.
  void Deactivate(Component& c, bool objectWentInactive);
  void RunPendingStarts();
  // Calls `step` on every live component whose Start has run, in creation order.
  void RunEach(void (Component::*step)());
  std::vector<Component*>::iterator LivePlace(const Component& c);  // where c is or would be in live_
  void Enlist(Component& c);  // onto the live list, in its creation place
  void Delist(Component& c);
  void Forget(Component& c);  // out of the list of every component
  void CompactComponents();
  void RunFixedSteps();
  void FlushDestroys();
  void DestroyNow(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void AddRoot(SceneObject& object);
  // Any change to a list of siblings or to a name: cached path names are stale.
  void NamesChanged() { ++namesRevision_; }

  static World* current_;
  World* previous_ = nullptr;

  std::unique_ptr<Store> ownedStore_;
  Store* store_ = nullptr;
  Random random_;
  Clock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<Tweens> tweens_;
  std::vector<std::unique_ptr<System>> systems_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;
  size_t gaps_ = 0;  // nulls in components_
  // The live components in creation order: whatever is switched off, or has no step, costs
  // a frame nothing.
  std::vector<Component*> live_;
  uint64_t liveEdits_ = 0;  // bumped by every change of live_, so a walk can find its place again
  // Live components whose Start is due; only activation puts one here.
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_, startReady_;  // RunPendingStarts' scratch, kept to spare allocations
  std::vector<Component*> pendingAwake_;  // created inside a build
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<Component*> removed_;  // destroyed this frame while on a pending list, for cleaning it
  int buildDepth_ = 0;
  uint64_t structureRevision_ = 0;
  uint64_t namesRevision_ = 0;

  std::map<std::string, Factory, std::less<>> templates_;
  std::map<std::type_index, std::shared_ptr<void>> statics_;
};

template <typename T>
T* World::GetSystem() const {
  for (const auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

template <typename T>
T* World::FindComponent() const {
  for (Component* c : components_)
    if (c && !c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindComponents() const {
  std::vector<T*> all;
  for (Component* c : components_)
    if (c && !c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c)) all.push_back(t);
  return all;
}

template <typename T>
T& World::Static() {
  auto& slot = statics_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

}  // namespace platform
