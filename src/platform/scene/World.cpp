#include "platform/scene/World.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace platform {

World* World::current_ = nullptr;

World::World(Store* store, uint64_t seed)
    : random_(seed),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()),
      tweens_(std::make_unique<Tweens>()) {
  if (store) {
    store_ = store;
  } else {
    ownedStore_ = Store::OpenMemory();
    store_ = ownedStore_.get();
  }
  previous_ = current_;
  current_ = this;
}

World::~World() {
  // Tear down without callbacks: the game is over, nothing may run any more. Routine
  // frames go first (they hold the game's locals), then the objects, whose destructors
  // may still reach the engine's services, then the services.
  routines_.reset();
  components_.clear();
  live_.clear();
  pendingStart_.clear();
  roots_.clear();
  objects_.clear();
  systems_.clear();
  tweens_.reset();
  scheduler_.reset();
  if (current_ == this) current_ = previous_;
}

World& World::Current() { return *current_; }
bool World::HasCurrent() { return current_ != nullptr; }
void World::MakeCurrent() { current_ = this; }

void World::AddSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

// --- the frame ---------------------------------------------------------------------

void World::Frame(float dt) {
  MakeCurrent();
  dt = std::clamp(dt, 0.0f, Clock::kMaxFrameTime);
  clock_.frameCount++;
  clock_.time += dt;
  clock_.deltaTime = dt;
  clock_.accumulator += dt;

  for (auto& s : systems_) s->BeginFrame(*this);
  RunFixedSteps();
  for (auto& s : systems_) s->DispatchTaps(*this);

  RunPendingStarts();
  RunEach(&Component::Update);

  scheduler_->Run(clock_.time);
  routines_->Run(clock_.time, clock_.frameCount);
  tweens_->Update(dt);

  RunPendingStarts();
  RunEach(&Component::LateUpdate);

  FlushDestroys();
  for (auto& s : systems_) s->Render(*this);
}

void World::RunFixedSteps() {
  // A tiny tolerance: 1/60 s frames must give exactly five steps in every 0.1 s.
  constexpr double kStepTolerance = 1e-9;
  while (clock_.accumulator + kStepTolerance >= Clock::kFixedStep) {
    clock_.accumulator -= Clock::kFixedStep;
    clock_.fixedTime += Clock::kFixedStep;
    RunPendingStarts();
    clock_.inFixedStep = true;
    RunEach(&Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(*this);
    clock_.inFixedStep = false;
  }
  if (clock_.accumulator < 0.0) clock_.accumulator = 0.0;
}

void World::Advance(float seconds) {
  long frames = std::lround(static_cast<double>(seconds) / Clock::kHeadlessFrameTime);
  for (long i = 0; i < frames; ++i) Frame(Clock::kHeadlessFrameTime);
}

void World::RunPendingStarts() {
  // Start may make or switch on components that need a Start of their own: loop until none is left.
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    startReady_.clear();
    for (Component* c : startBatch_) {
      if (c->started_ || c->destroyPending_ || !c->live_) {
        // Switched off before its Start: switching it on again brings it back.
        c->awaitingStart_ = false;
        continue;
      }
      (c->isActiveAndEnabled() ? startReady_ : pendingStart_).push_back(c);
    }
    startBatch_.clear();
    if (startReady_.empty()) return;
    for (Component* c : startReady_) c->awaitingStart_ = false;
    for (Component* c : startReady_) {
      if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    startReady_.clear();
  }
}

void World::RunEach(void (Component::*step)()) {
  uint64_t edits = liveEdits_;
  for (size_t i = 0; i < live_.size();) {
    Component* c = live_[i];
    const size_t order = c->slot_;
    if (c->started_ && c->isActiveAndEnabled()) {
      (c->*step)();
      if (c->stepless()) Delist(*c);  // nothing to call on it, ever: it costs the loop nothing more
    }
    if (edits == liveEdits_) {
      ++i;
      continue;
    }
    // The call switched components on or off: carry on after this one's place, so that
    // none is called twice and one switched on further along is still reached.
    edits = liveEdits_;
    i = static_cast<size_t>(std::upper_bound(live_.begin(), live_.end(), order,
                                             [](size_t o, const Component* x) { return o < x->slot_; }) -
                            live_.begin());
  }
}

std::vector<Component*>::iterator World::LivePlace(const Component& c) {
  return std::lower_bound(live_.begin(), live_.end(), c.slot_,
                          [](const Component* x, size_t slot) { return x->slot_ < slot; });
}

void World::Enlist(Component& c) {
  if (c.stepless()) return;
  live_.insert(LivePlace(c), &c);
  ++liveEdits_;
}

void World::Delist(Component& c) {
  auto at = LivePlace(c);
  if (at != live_.end() && *at == &c) live_.erase(at);
  ++liveEdits_;
}

void World::Forget(Component& c) {
  components_[c.slot_] = nullptr;
  ++gaps_;
  StructureChanged();
  // Only the pending lists may still hold it; they are cleaned once the frame's destroys are done.
  if (c.awaitingStart_ || buildDepth_ > 0) removed_.push_back(&c);
}

void World::CompactComponents() {
  // Once the gaps are half the list: a frame that destroys one thing must not pay for
  // everything that exists.
  if (gaps_ == 0 || gaps_ * 2 < components_.size()) return;
  // Closing up keeps the making order, so the live list, sorted by slot, stays sorted.
  size_t kept = 0;
  for (Component* c : components_) {
    if (!c) continue;
    c->slot_ = kept;
    components_[kept++] = c;
  }
  components_.resize(kept);
  gaps_ = 0;
}

// --- lifecycle -----------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  StructureChanged();
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else if (c.gameObject().activeInHierarchy()) {
    Activate(c);
  }
}

void World::Activate(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.destroyPending_ || !c.gameObject().activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.live_) return;
  c.live_ = true;
  Enlist(c);
  c.OnEnable();
  if (!c.started_ && !c.awaitingStart_) {
    c.awaitingStart_ = true;
    pendingStart_.push_back(&c);
  }
}

void World::Deactivate(Component& c, bool objectWentInactive) {
  if (objectWentInactive) routines_->StopAll(c);
  if (!c.live_) return;
  c.live_ = false;
  Delist(c);
  c.OnDisable();
}

World::Build::Build(World& world) : world_(world) { ++world_.buildDepth_; }

World::Build::~Build() {
  if (--world_.buildDepth_ > 0) return;
  // Objects may have been switched off while building; their components wake later.
  std::vector<Component*> batch = std::move(world_.pendingAwake_);
  world_.pendingAwake_.clear();
  for (Component* c : batch)
    if (c->gameObject().activeInHierarchy()) world_.Activate(*c);
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* o = objects_.back().get();
  o->slot_ = objects_.size() - 1;
  NamesChanged();
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

void World::RemoveRoot(SceneObject& object) {
  NamesChanged();
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

void World::AddRoot(SceneObject& object) {
  NamesChanged();
  roots_.push_back(&object);
}

// --- templates ---------------------------------------------------------------------

void World::RegisterTemplate(std::string name, Factory factory) { templates_[std::move(name)] = std::move(factory); }

bool World::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

Template World::LoadTemplate(std::string_view path) const {
  return HasTemplate(path) ? Template{std::string(path)} : Template{};
}

SceneObject* World::Instantiate(const Template& t, SceneObject* parent) {
  auto it = templates_.find(t.name);
  if (it == templates_.end()) {
    log::Warning("no template named \"{}\"", t.name);
    return nullptr;
  }
  SceneObject* o;
  {
    Build build(*this);
    o = it->second(*this);
    if (o && parent) o->transform().SetParent(&parent->transform(), false);
  }
  return o;
}

SceneObject* World::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
  SceneObject* o;
  {
    // Placed before Awake, as a copy is made where it is put.
    Build build(*this);
    o = Instantiate(t, parent);
    if (o) {
      o->transform().SetPosition(position);
      o->transform().SetRotation(rotation);
    }
  }
  return o;
}

// --- destruction -------------------------------------------------------------------

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.push_back(component);
}

void World::UnloadScene() {
  for (SceneObject* r : roots_)
    if (!r->keepAcrossLoads_) Destroy(r);
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; keep going until the lists stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps) {
      SceneObject& o = c->gameObject();
      if (!c->Alive()) continue;
      Deactivate(*c, true);
      if (c->awoken_) c->OnDestroy();
      scheduler_->Cancel(*c);
      routines_->StopAll(*c);
      Forget(*c);
      auto& list = o.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (SceneObject* o : objs) DestroyNow(*o);
  }
  if (!removed_.empty()) {
    // The removed pointers are dangling now: compare them, never follow them.
    std::sort(removed_.begin(), removed_.end());
    auto gone = [this](Component* c) { return std::binary_search(removed_.begin(), removed_.end(), c); };
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
    removed_.clear();
  }
  CompactComponents();
}

void World::DestroyNow(SceneObject& object) {
  // The whole subtree goes: children first collected, then callbacks, then memory.
  std::vector<SceneObject*> doomed;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    doomed.push_back(o);
    o->destroyPending_ = true;
    for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
  }
  for (SceneObject* o : doomed) {
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      Deactivate(*c, true);
    }
  }
  for (SceneObject* o : doomed) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
      scheduler_->Cancel(*c);
      routines_->StopAll(*c);
      Forget(*c);
    }
  }
  if (object.parent())
    object.transform_.DetachFromParent();
  else
    RemoveRoot(object);
  for (SceneObject* o : doomed) {
    o->transform_.children_.clear();
    o->components_.clear();  // components die (and read as none) before their object
  }
  // The owning list keeps no order: the last object takes the freed place.
  for (SceneObject* o : doomed) {
    const size_t slot = o->slot_;
    if (slot + 1 != objects_.size()) {
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
  }
}

// --- lookup --------------------------------------------------------------------------

SceneObject* FindAmong(const std::vector<SceneObject*>& candidates, std::string_view path);

SceneObject* World::Find(std::string_view path) const { return FindAmong(roots_, path); }

}  // namespace platform
