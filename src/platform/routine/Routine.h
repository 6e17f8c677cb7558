#pragma once
// Routine: a timed routine written as a C++20 coroutine.
//
//   Routine IStartProcess() {
//     co_await Wait(0.02f);        // resumes after 0.02 s of game time
//     co_await NextFrame();        // resumes in the next frame
//     StartCoroutine(IStartProcess());  // a fresh copy: the chain runs in constant memory
//   }
//   StartCoroutine(IStartProcess());
//
// Routines resume in the frame loop after the delayed calls, at most once per
// frame and never in the frame that started or last resumed them. They stop when
// StopAllCoroutines is called, when their object becomes inactive and when their
// component is destroyed.
#include "platform/compat/Compat.h"

#include <cstddef>
#include <utility>

namespace platform {

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Counted so that tests can see routine frames are freed.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    float waitSeconds = 0.0f;  // what the last co_await asked for
    bool waitFrame = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to a runner.
  Handle Release() { return std::exchange(handle_, {}); }

  // Routine frames alive in the process (started or not).
  static std::size_t LiveFrames();

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// co_await Wait(s): resume once `seconds` of game time have passed (s <= 0: next frame).
struct Wait {
  // A constructor, not an aggregate: `Wait(0.5f)` must also compile where C++20's
  // parenthesised aggregate initialisation is missing (clang 14).
  explicit Wait(float waitSeconds) : seconds(waitSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = 0.0f;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
