#include "platform/scene/SceneObject.h"

#include "platform/scene/World.h"

#include <charconv>
#include <unordered_map>

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() { MarkDead(); }

void SceneObject::SetName(std::string name) {
  name_ = std::move(name);
  world_.NamesChanged();
}

int SceneObject::RepeatNumber() const {
  if (repeatRevision_ == world_.namesRevision_) return repeat_;
  // Numbers all the siblings in one pass: the k-th repeat of a name gets k.
  repeat_ = 0;
  std::unordered_map<std::string_view, int> seen;
  auto number = [&](const SceneObject& o) {
    o.repeat_ = seen[o.name_]++;
    o.repeatRevision_ = world_.namesRevision_;
  };
  if (const SceneObject* p = parent()) {
    for (const Transform* t : p->transform_.children()) number(t->gameObject());
  } else {
    for (const SceneObject* r : world_.roots()) number(*r);
  }
  return repeat_;
}

std::string SceneObject::PathName() const {
  const int repeat = RepeatNumber();
  std::string own = repeat ? name_ + "#" + std::to_string(repeat) : name_;
  const SceneObject* p = parent();
  return p ? p->PathName() + "/" + own : own;
}

namespace {

// Splits "Name#k" into the name and the repeat number.
std::pair<std::string_view, int> SplitRepeat(std::string_view part) {
  size_t hash = part.rfind('#');
  if (hash == std::string_view::npos) return {part, 0};
  int k = 0;
  auto digits = part.substr(hash + 1);
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return {part, 0};
  return {part.substr(0, hash), k};
}

}  // namespace

SceneObject* FindAmong(const std::vector<SceneObject*>& candidates, std::string_view path);

SceneObject* SceneObject::Find(std::string_view path) const {
  std::vector<SceneObject*> kids;
  kids.reserve(childCount());
  for (size_t i = 0; i < childCount(); ++i) kids.push_back(GetChild(i));
  return FindAmong(kids, path);
}

// Walks `path` one name at a time, starting among `candidates`.
SceneObject* FindAmong(const std::vector<SceneObject*>& candidates, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  auto [name, repeat] = SplitRepeat(head);
  int seen = 0;
  for (SceneObject* o : candidates) {
    if (o->destroyPending() || o->name() != name) continue;
    if (seen++ != repeat) continue;
    if (slash == std::string_view::npos) return o;
    return o->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  world_.OnComponentAttached(*c);
  return c;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  bool now = activeSelf_ && (!parent() || parent()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components here first, then the children: a parent's OnEnable sees its
  // children still off, as it does when the whole tree is first made. Inside a
  // build only what has not woken yet waits for the build's end; what is awake
  // follows its object at once, or it would miss its OnEnable or OnDisable.
  for (auto& c : components_) {
    if (world_.buildDepth_ && !c->awoken_) {
      if (now) world_.pendingAwake_.push_back(c.get());
      continue;
    }
    if (now)
      world_.Activate(*c);
    else
      world_.Deactivate(*c, true);
  }
  for (Transform* t : transform_.children()) t->gameObject().RefreshActive();
}

void SceneObject::OnParentChanged(bool wasRoot) {
  world_.StructureChanged();
  if (wasRoot && parent()) world_.RemoveRoot(*this);
  if (!wasRoot && !parent()) world_.AddRoot(*this);
  RefreshActive();
}

}  // namespace platform
