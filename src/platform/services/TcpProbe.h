#pragma once
// TcpProbe: one attempt to open a TCP connection, made on a worker thread so the
// frame loop never waits for a name lookup or a connect. The connection is closed
// as soon as it is made; nothing is sent over it. The frame loop polls done().
//
// The worker owns its state jointly with the probe, so destroying the probe
// never waits: a worker still inside a name lookup finishes on its own.
#include "platform/services/ProbeAddress.h"

#include <chrono>
#include <memory>

namespace platform {

class TcpProbe {
 public:
  static constexpr std::chrono::milliseconds kCancelCheck{50};  // how often a waiting connect looks for a cancel

  enum class Outcome {
    Pending,           // still running
    Reached,           // a connection was made to one of the host's addresses
    NoNameResolution,  // the host name did not resolve
    Unreachable,       // every address refused, failed or timed out
    NotRun,            // no worker could be started; says nothing about the network
  };

  // Starts the attempt at once; `timeout` bounds each connect (wall-clock).
  TcpProbe(const ProbeAddress& address, std::chrono::milliseconds timeout);
  // Tells the worker to give up; returns at once.
  ~TcpProbe();
  TcpProbe(const TcpProbe&) = delete;
  TcpProbe& operator=(const TcpProbe&) = delete;

  // True once the worker has an outcome.
  bool done() const;
  // Pending until done(), then the result.
  Outcome outcome() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
