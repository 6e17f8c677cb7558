/*
 * Makes one connection attempt on a detached thread, which resolves the host and tries its
 * addresses in turn. Probe and thread meet only in Shared: address and timeout are set before the
 * thread starts and then only read, while the two atomics carry the cancel one way and the outcome
 * the other.
 */
#include "platform/services/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

struct TcpProbe::Shared {
  ProbeAddress address;
  std::chrono::milliseconds timeout{0};
  std::atomic<bool> cancelled{false};
  std::atomic<Outcome> outcome{Outcome::Pending};
};

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a non-blocking connect on `fd` to finish; true when it connected.
bool AwaitConnect(int fd, std::chrono::milliseconds timeout, const std::atomic<bool>& cancelled) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!cancelled.load()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watch{fd, POLLOUT, 0};
    // Waits in slices so a cancel is noticed: a timeout of 120 ms is waited as about 50, 50 and
    // 20.
    const int ready = poll(&watch, 1, static_cast<int>(std::min(left, TcpProbe::kCancelCheck).count()));
    if (ready < 0 && errno != EINTR) return false;
    // The slice ran out or a signal came; the loop looks at the flag and the deadline again.
    if (ready <= 0) continue;
    int error = 0;
    socklen_t length = sizeof(error);
    // poll also wakes for a connect that failed, so the socket's pending error decides.
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  return false;
}

bool ConnectTo(const addrinfo& target, std::chrono::milliseconds timeout, const std::atomic<bool>& cancelled) {
  const int fd = socket(target.ai_family, target.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, target.ai_protocol);
  if (fd < 0) return false;
  bool connected = connect(fd, target.ai_addr, target.ai_addrlen) == 0;
  // Any other errno is an immediate failure, and the next address gets its turn.
  if (!connected && errno == EINPROGRESS) connected = AwaitConnect(fd, timeout, cancelled);
  close(fd);
  return connected;
}

TcpProbe::Outcome Attempt(const ProbeAddress& address, std::chrono::milliseconds timeout,
                          const std::atomic<bool>& cancelled) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* targets = nullptr;
  const std::string port = std::to_string(address.port);
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &targets) != 0 || !targets)
    return TcpProbe::Outcome::NoNameResolution;
  bool reached = false;
  // Each address gets the full timeout, so two silent ones at 3000 ms take about 6000.
  for (const addrinfo* t = targets; t && !reached && !cancelled.load(); t = t->ai_next)
    reached = ConnectTo(*t, timeout, cancelled);
  freeaddrinfo(targets);
  return reached ? TcpProbe::Outcome::Reached : TcpProbe::Outcome::Unreachable;
}

}  // namespace

TcpProbe::TcpProbe(const ProbeAddress& address, std::chrono::milliseconds timeout)
    : shared_(std::make_shared<Shared>()) {
  shared_->address = address;
  shared_->timeout = timeout;
  try {
    // The lambda holds its own shared_ptr and not `this`, since the probe may be gone before the
    // thread ends.
    std::thread([shared = shared_] {
      shared->outcome = Attempt(shared->address, shared->timeout, shared->cancelled);
    }).detach();
  } catch (const std::system_error&) {
    // Without this the outcome would stay Pending and done() would never turn true.
    shared_->outcome = Outcome::NotRun;
  }
}

TcpProbe::~TcpProbe() { shared_->cancelled = true; }

bool TcpProbe::done() const { return shared_->outcome.load() != Outcome::Pending; }

TcpProbe::Outcome TcpProbe::outcome() const { return shared_->outcome.load(); }

}  // namespace platform
