#include "platform/routine/Routine.h"

#include <cstdio>
#include <exception>
#include <new>

namespace platform {

namespace {
std::size_t gLiveFrames = 0;
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Game code does not throw; a routine that does is a bug worth stopping for.
  std::fputs("cakeshop: a timed routine threw an exception\n", stderr);
  std::terminate();
}

void* Routine::promise_type::operator new(std::size_t size) {
  ++gLiveFrames;
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t) noexcept {
  --gLiveFrames;
  // The unsized form: clang 14 declares the sized one only with -fsized-deallocation.
  ::operator delete(p);
}

std::size_t Routine::LiveFrames() { return gLiveFrames; }

}  // namespace platform
