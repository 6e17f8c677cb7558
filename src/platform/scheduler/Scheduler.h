#pragma once
// Scheduler: delayed calls of a component's own methods, kept by method name.
// Calls run in the frame loop after Update, in the first frame whose time has
// reached them; a repeating call that fell behind runs again in the same frame
// until it has caught up. A call ends with its component.
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <deque>

namespace platform {

class Component;

class Scheduler {
 public:
  // Queues `call` for `owner` at game time `due`; period < 0 means once.
  void Add(Component& owner, std::string name, std::function<void()> call, double due, float period);
  void Cancel(const Component& owner);                        // all of its calls
  void Cancel(const Component& owner, const std::string& name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  // Runs every call due at `now`.
  void Run(double now);
  size_t Pending() const;

 private:
  struct Call {
    Ref<Component> owner;
    const Component* key;  // identity for cancelling; never dereferenced
    std::string name;
    std::function<void()> call;
    double due;
    float period;
    bool cancelled = false;
  };
  // A deque: a call may add calls while it runs, and must not be moved meanwhile.
  std::deque<Call> calls_;
};

}  // namespace platform
