/*
 * Turns readings of the system's network interfaces, and optionally a TCP connect, into a status
 * and link that subscribers and an observer hear about. BeginFrame drives it: a due check goes to
 * CheckNow, which either concludes at once or leaves a probe for later frames to poll until
 * FinishProbe. Conclude applies the stop-after-success rule to what Deliver stored. A replayed
 * checker feeds its queued answers to Conclude, while a frozen one hands its fixed status straight
 * to Deliver.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/log/Log.h"
#include "platform/services/TcpProbe.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

namespace platform {

namespace {

// Wired before Wi-Fi before cellular: the order the system's route metrics usually give them.
int Preference(NetLink link) {
  constexpr std::array kOrder = {NetLink::Wired, NetLink::Wifi, NetLink::Cellular};
  for (size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == link) return static_cast<int>(i);
  // A kind outside the order, such as None, ranks 3, behind Cellular at 2, so Better replaces a
  // None start value with the first real link.
  return static_cast<int>(kOrder.size());
}

NetLink Better(NetLink a, NetLink b) { return Preference(b) < Preference(a) ? b : a; }

// A frozen connection is reported as the plainest kind of link.
NetLink FrozenLink(NetStatus status) { return status == NetStatus::Connected ? NetLink::Wired : NetLink::None; }

}  // namespace

ReachabilitySettings ReachabilitySettings::ForRun(bool headless) {
  ReachabilitySettings settings;
  if (const char* probe = std::getenv(kProbeVariable)) settings.probe = probe;
  // A headless run keeps its probe text, but BeginFrame returns at the frozen branch before any
  // check could use it.
  settings.frozen = headless;
  return settings;
}

ReachabilitySettings ReachabilitySettings::Replayed() {
  ReachabilitySettings settings;
  settings.replayed = true;
  return settings;
}

NetworkReachability& NetworkReachability::Install(World& world, ReachabilitySettings settings) {
  if (auto* existing = world.GetSystem<NetworkReachability>()) return *existing;
  auto checker = std::make_unique<NetworkReachability>(std::move(settings));
  NetworkReachability& installed = *checker;
  world.AddSystem(std::move(checker));
  return installed;
}

NetworkReachability& NetworkReachability::Of(World& world) {
  // Calling this before Install settles the world on a frozen checker, because Install returns
  // whatever is already there.
  if (auto* existing = world.GetSystem<NetworkReachability>()) return *existing;
  ReachabilitySettings frozen;
  frozen.frozen = true;
  return Install(world, std::move(frozen));
}

NetworkReachability::LinkCheck NetworkReachability::Classify(const std::vector<NetInterfaceState>& interfaces) {
  LinkCheck connected{NetStatus::Connected, NetLink::None};
  LinkCheck limited{NetStatus::LimitedConnection, NetLink::None};
  for (const NetInterfaceState& i : interfaces) {
    if (i.kind == NetLink::None || !i.up) continue;
    if (i.routableAddress) connected.link = Better(connected.link, i.kind);
    else if (i.linkLocalAddress) limited.link = Better(limited.link, i.kind);
  }
  // Any routable interface beats all link-local ones: with wired link-local only and Wi-Fi
  // routable, the answer is Connected over Wifi, though wired ranks higher.
  if (connected.link != NetLink::None) return connected;
  if (limited.link != NetLink::None) return limited;
  return {};
}

NetworkReachability::NetworkReachability(ReachabilitySettings settings) : settings_(std::move(settings)) {
  settings_.pollInterval = std::max(settings_.pollInterval, ReachabilitySettings::kMinPollInterval);
  settings_.probeTimeoutMs = std::clamp(settings_.probeTimeoutMs, ReachabilitySettings::kMinProbeTimeoutMs,
                                        ReachabilitySettings::kMaxProbeTimeoutMs);
  if (!settings_.reader) settings_.reader = &SystemNetState::Read;
  if (!settings_.probe.empty()) {
    probeAddress_ = ProbeAddress::Parse(settings_.probe, &settingsError_);
    if (!probeAddress_) log::Warning("{}; checking the system's own network state only", settingsError_);
  }
  // Replay wins when both flags are set, so the status stays CheckPending until an answer comes.
  replayed_ = settings_.replayed;
  // A frozen checker starts at its status: headless runs see no start-up event at all.
  if (settings_.frozen && !replayed_) {
    frozen_ = true;
    // Written directly instead of through Deliver, so changes_ stays 0 and the first frame finds
    // nothing new to raise.
    status_ = settings_.frozenStatus;
    link_ = FrozenLink(status_);
  }
}

// Defined here because destroying probe_ needs the complete TcpProbe, which the header only
// declares.
NetworkReachability::~NetworkReachability() = default;

int NetworkReachability::Subscribe(Handler handler, const Object* owner) {
  const int id = nextId_++;
  // Holds the owner's shared liveness record, not the owner, so SetStatus can still ask whether it
  // is alive after its destruction.
  subscribers_[id] = Subscriber{std::move(handler), owner ? owner->Life() : nullptr};
  return id;
}

void NetworkReachability::Unsubscribe(int id) { subscribers_.erase(id); }

void NetworkReachability::Start(const ReachabilityStartOptions& options) {
  // Taken over even when the call then leaves a running check alone.
  stopAfterSuccess_ = options.stopAfterSuccess;
  if (running_ && !options.interruptRunning) return;
  running_ = true;
  probe_.reset();
  nextCheck_ = kCheckAtOnce;
}

void NetworkReachability::Stop() {
  running_ = false;
  probe_.reset();
}

void NetworkReachability::Freeze(NetStatus status) {
  Stop();
  frozen_ = true;
  replayed_ = false;  // a replay that froze did so at the same frame as its recording
  settings_.frozenStatus = status;
}

void NetworkReachability::Answer(NetStatus status, NetLink link) { answers_.push_back({status, link}); }

void NetworkReachability::BeginFrame(World& world) {
  if (replayed_) {
    // Each answer as the check that gave it concluded, so a checker told to stop after
    // a success stops here as it did there.
    for (const LinkCheck& answer : answers_) Conclude(answer);
    answers_.clear();
    return;
  }
  if (frozen_) {
    // Runs every frame, but an unchanged status and link raise nothing, so a Freeze is heard at
    // most once.
    Deliver({settings_.frozenStatus, FrozenLink(settings_.frozenStatus)});
    return;
  }
  if (!running_) return;
  if (probe_) {
    if (!probe_->done()) return;
    FinishProbe();
    // The result may have ended checking, through stop-after-success or a handler calling Stop;
    // going on could start another check in this frame.
    if (!running_) return;
  }
  if (world.timeExact() < nextCheck_) return;
  // Set before CheckNow, whose handlers may call Start: its check-at-once mark must not be
  // overwritten.
  nextCheck_ = world.timeExact() + settings_.pollInterval;
  CheckNow();
}

void NetworkReachability::CheckNow() {
  const LinkCheck local = Classify(settings_.reader());
  if (!probeAddress_ || local.status == NetStatus::NoConnection) {
    Conclude(local);
    return;
  }
  probeLocal_ = local;
  probe_ = std::make_unique<TcpProbe>(*probeAddress_, std::chrono::milliseconds(settings_.probeTimeoutMs));
  // A probe that did not run is concluded now from the local reading, not left for the next frame
  // to poll.
  if (probe_->outcome() == TcpProbe::Outcome::NotRun) FinishProbe();
}

void NetworkReachability::FinishProbe() {
  const TcpProbe::Outcome outcome = probe_->outcome();
  // Dropped before Conclude runs the handlers, so one that calls Start or Stop finds no finished
  // probe still in place.
  probe_.reset();
  switch (outcome) {
    case TcpProbe::Outcome::Reached: Conclude({NetStatus::Connected, probeLocal_.link}); break;
    case TcpProbe::Outcome::NoNameResolution: Conclude({NetStatus::NoConnection, NetLink::None}); break;
    case TcpProbe::Outcome::Unreachable: Conclude({NetStatus::LimitedConnection, probeLocal_.link}); break;
    case TcpProbe::Outcome::NotRun:
    case TcpProbe::Outcome::Pending: Conclude(probeLocal_); break;
  }
}

void NetworkReachability::Conclude(const LinkCheck& check) {
  Deliver(check);
  if (stopAfterSuccess_ && status_ == NetStatus::Connected) running_ = false;
}

void NetworkReachability::Deliver(const LinkCheck& check) {
  const LinkCheck before{status_, link_};
  // The link goes first, so a handler reading link() sees the one that belongs to the new status.
  link_ = check.link;
  SetStatus(check.status);
  // A change of link alone, such as Wired to Wifi while Connected, reaches the observer but no
  // subscriber.
  if (observer_ && (status_ != before.status || link_ != before.link)) observer_(status_, link_);
}

void NetworkReachability::SetStatus(NetStatus status) {
  if (status == status_) return;
  status_ = status;
  ++changes_;
  // Handlers may subscribe or unsubscribe while this runs: walk the ids as they were.
  std::vector<int> ids;
  ids.reserve(subscribers_.size());
  for (const auto& [id, subscriber] : subscribers_) ids.push_back(id);
  for (int id : ids) {
    auto it = subscribers_.find(id);
    // An earlier handler in this walk may have removed this one; one added meanwhile waits for the
    // next change.
    if (it == subscribers_.end()) continue;
    if (it->second.owner && !it->second.owner->alive) {
      subscribers_.erase(it);
      continue;
    }
    const Handler handler = it->second.handler;  // a copy: the handler may unsubscribe itself
    if (handler) handler(status_);
  }
}

}  // namespace platform
