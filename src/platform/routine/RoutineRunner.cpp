/*
 * Drives coroutines from their first part to the freeing of their frames. Start and Run both go
 * through Resume, which runs a routine to its next wait and copies that wait from the promise into
 * its record. Stopping marks the record; Compact drops it from the list once no Start or Run is in
 * progress.
 */
#include "platform/routine/RoutineRunner.h"

#include "platform/scene/Component.h"

#include <algorithm>

namespace platform {

namespace {
// Wake times are sums of float waits; this keeps "time is up" from missing by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineRunner::~RoutineRunner() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

void RoutineRunner::Finish(Record& record) {
  record.finished = true;
  // A routine may stop itself through StopAll while it runs. Its frame cannot be destroyed then,
  // so Resume calls Finish again after it suspends.
  if (!record.running && record.handle) {
    record.handle.destroy();
    record.handle = {};
  }
}

void RoutineRunner::Resume(Record& record, double now, int64_t frame) {
  ++depth_;
  record.running = true;
  record.lastFrame = frame;
  Routine::Handle h = record.handle;
  h.resume();
  record.running = false;
  if (h.done() || record.finished) {
    Finish(record);
  } else {
    auto& p = h.promise();
    record.waitFrame = p.waitFrame;
    // Counted from this pass's time: a 0.5 s wait reached at 10.02 ends at 10.52, even if the
    // previous wait was due at 10.0.
    record.wakeTime = now + static_cast<double>(p.waitSeconds);
  }
  --depth_;
}

void RoutineRunner::Start(Component& owner, Routine&& routine, double now, int64_t frame) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  auto record = std::make_unique<Record>();
  record->owner = Ref<Component>(&owner);
  record->key = &owner;
  record->handle = h;
  Record& r = *record;
  records_.push_back(std::move(record));
  Resume(r, now, frame);
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& r : records_)
    if (r->key == &owner && !r->finished) Finish(*r);
}

void RoutineRunner::Run(double now, int64_t frame) {
  ++depth_;
  // Routines started during this pass have run their first part already.
  const size_t count = records_.size();
  // Indexed, because a resumed routine may start others and make records_ reallocate; the records
  // themselves stay put on the heap.
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    if (r.finished) continue;
    if (!r.owner) {
      Finish(r);
      continue;
    }
    if (r.lastFrame >= frame) continue;
    if (!r.waitFrame && now + kTimeEpsilon < r.wakeTime) continue;
    Resume(r, now, frame);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const std::unique_ptr<Record>& r) { return r->finished && !r->running; }),
                 records_.end());
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished && r->owner; }));
}

}  // namespace platform
