#pragma once
// RoutineRunner: the world's list of running routines and their wake-up times.
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Component;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs `routine` for `owner` up to its first wait, at game time `now` in frame `frame`.
  void Start(Component& owner, Routine&& routine, double now, int64_t frame);
  // Stops every routine of `owner`; one that is running right now stops at its next wait.
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over.
  void Run(double now, int64_t frame);
  // Routines not yet finished or stopped.
  size_t Count() const;

 private:
  struct Record {
    Ref<Component> owner;
    const Component* key;  // identity for stopping; never dereferenced
    Routine::Handle handle;
    double wakeTime = 0.0;
    int64_t lastFrame = 0;
    bool waitFrame = false;
    bool running = false;
    bool finished = false;  // done or stopped; its frame is freed at once unless running
  };
  void Resume(Record& record, double now, int64_t frame);
  void Finish(Record& record);
  void Compact();

  std::vector<std::unique_ptr<Record>> records_;
  int depth_ = 0;  // nested Run/Start calls in progress; compaction waits for 0
};

}  // namespace platform
