#pragma once
// NetworkReachability: the world's network reachability checker, a System that
// checks every couple of seconds of game time and raises a status-changed event.
// Handlers run only on the main loop, from the frame's input stage, never from
// another thread.
//
// A check reads the system's own network state (SystemNetState: nothing is sent):
//   an up interface (not loopback, not a host bridge) with a routable address → Connected
//   otherwise one that is up with only a link-local address (no lease from the
//   network: the link leads nowhere)                                          → LimitedConnection
//   otherwise                                                                 → NoConnection
// The link kind (wired, Wi-Fi, cellular) is that of the best connected interface,
// wired before Wi-Fi before cellular, as the system's route metrics usually rank them.
//
// Only when the settings name a probe address ("host:port", from the settings or
// CAKESHOP_REACHABILITY_PROBE) does a check that found a link also try a TCP
// connect there, on a worker thread (TcpProbe):
//   connected → Connected; the host does not resolve → NoConnection;
//   refused or timed out → LimitedConnection (a link, but the outside does not answer).
//
// A frozen checker never looks at the system: its status is set by the settings
// (or Freeze) alone, so headless runs do not depend on the host's network.
// A replayed checker never looks either: it starts as a window run's does (CheckPending)
// and takes the answers a recorded run's checks gave, through Answer, at the frames
// they came in.
//
//   NetworkReachability::Install(world, ReachabilitySettings::ForRun(headless));   // at start-up
//   auto& net = NetworkReachability::Of(world);
//   net.Subscribe([](NetStatus s) { ... }, this);
//   net.Start({.stopAfterSuccess = false, .interruptRunning = true});
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/services/ProbeAddress.h"
#include "platform/services/SystemNetState.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TcpProbe;

// The connection status, in the game's order.
enum class NetStatus : int {
  CheckPending = 0,       // no check has finished yet
  NoConnection = 1,       // no link, or the probe host's name does not resolve
  LimitedConnection = 2,  // a link that does not lead to the outside (walled garden)
  Connected = 3,
};

struct ReachabilitySettings {
  static constexpr const char* kProbeVariable = "CAKESHOP_REACHABILITY_PROBE";
  static constexpr float kMinPollInterval = 0.1f;  // seconds; shorter intervals are raised to this
  static constexpr int kMinProbeTimeoutMs = 50;
  static constexpr int kMaxProbeTimeoutMs = 10000;

  std::string probe;                 // "host:port" to connect to; empty: no probe, the system's state only
  float pollInterval = 2.0f;         // seconds of game time between checks (at least kMinPollInterval)
  int probeTimeoutMs = 1500;         // wall-clock milliseconds a probe connect may take (50..10000)
  bool frozen = false;               // never check: the status stays frozenStatus
  NetStatus frozenStatus = NetStatus::Connected;
  bool replayed = false;             // never check: the status changes only by Answer (see Replayed)
  // The system state a check reads; null: SystemNetState::Read. Called on the main loop.
  std::function<std::vector<NetInterfaceState>()> reader;

  // The settings of a run: the probe from CAKESHOP_REACHABILITY_PROBE (empty when unset), and
  // frozen at Connected when headless, so a seed and a script give the same game on any host.
  static ReachabilitySettings ForRun(bool headless);
  // The settings of a recorded run played back: no probe, no checks, CheckPending until
  // the first Answer.
  static ReachabilitySettings Replayed();
};

// How Start behaves (the options of the game's checker).
struct ReachabilityStartOptions {
  bool stopAfterSuccess = false;  // stop checking after the first check that finds Connected
  bool interruptRunning = true;   // drop a check in flight and check again at the next frame
};

class NetworkReachability : public System {
 public:
  using Handler = std::function<void(NetStatus)>;

  // What one reading of the system's state says.
  struct LinkCheck {
    NetStatus status = NetStatus::NoConnection;
    NetLink link = NetLink::None;
  };

  // Adds the world's checker; an existing one is returned unchanged. Call at start-up, outside
  // the frame's system hooks. A bad probe address is logged and ignored (see settingsError()).
  static NetworkReachability& Install(World& world, ReachabilitySettings settings);
  // The world's checker; installs a frozen one (always Connected) when none was (same timing rule).
  static NetworkReachability& Of(World& world);
  // The status of `interfaces` by the rules above, without a probe.
  static LinkCheck Classify(const std::vector<NetInterfaceState>& interfaces);
  // "CheckPending", "NoConnection", "LimitedConnection", "Connected"; "Unknown" otherwise.
  static const char* StatusName(NetStatus status);
  // The status StatusName gives `name`; nothing for any other text.
  static std::optional<NetStatus> StatusFromName(std::string_view name);
  // "None", "Wired", "Wifi", "Cellular".
  static const char* LinkName(NetLink link);
  // The link LinkName gives `name`; nothing for any other text.
  static std::optional<NetLink> LinkFromName(std::string_view name);

  explicit NetworkReachability(ReachabilitySettings settings);
  ~NetworkReachability() override;

  // --- the status-changed event (main loop only) ---------------------------------------
  // Calls `handler` with the new status after each change (status() already reads it). With an
  // owner, the handler is dropped once the owner is destroyed. Returns an id for Unsubscribe.
  int Subscribe(Handler handler, const Object* owner = nullptr);
  // Removes a handler; unknown ids are ignored. Safe inside a handler.
  void Unsubscribe(int id);

  // --- checking --------------------------------------------------------------------------
  // Starts checking every pollInterval seconds, the first check at the next frame.
  void Start(const ReachabilityStartOptions& options = {});
  // Stops checking; a probe in flight is dropped. The status stays as it is.
  void Stop();
  // Stops checking for good and sets the status to `status` at the next frame (tests, debug).
  void Freeze(NetStatus status);
  // A replayed checker's answer: at the next frame's input stage the status and link become
  // these, as a check that found them would make them (answers of one frame in order).
  void Answer(NetStatus status, NetLink link);
  // Called after every change of the status or the link, once the handlers have run (a
  // recording of the play); null: none.
  void Observe(std::function<void(NetStatus, NetLink)> observer) { observer_ = std::move(observer); }

  // True while checks are being made.
  bool running() const { return running_; }
  // True when the status comes from the settings or Freeze, never from the system.
  bool frozen() const { return frozen_; }
  // The status as of the last delivered change (CheckPending before the first).
  NetStatus status() const { return status_; }
  // How the connection goes out (None unless Connected or LimitedConnection).
  NetLink link() const { return link_; }
  // The validated probe address, or nothing when checks read the system's state only.
  const std::optional<ProbeAddress>& probeAddress() const { return probeAddress_; }
  // Why the configured probe address was refused; empty when it was fine or unset.
  const std::string& settingsError() const { return settingsError_; }
  // Status changes delivered so far.
  int64_t changes() const { return changes_; }

  void BeginFrame(World& world) override;

 private:
  struct Subscriber {
    Handler handler;
    std::shared_ptr<Liveness> owner;  // null: no owner
  };
  static constexpr double kCheckAtOnce = -std::numeric_limits<double>::infinity();

  void CheckNow();
  void FinishProbe();
  void Conclude(const LinkCheck& check);
  // Sets the status and link, raising the event and telling the observer of a change.
  void Deliver(const LinkCheck& check);
  void SetStatus(NetStatus status);

  ReachabilitySettings settings_;
  std::optional<ProbeAddress> probeAddress_;
  std::string settingsError_;
  bool running_ = false;
  bool frozen_ = false;
  bool replayed_ = false;
  std::vector<LinkCheck> answers_;  // replayed answers waiting for the next frame
  std::function<void(NetStatus, NetLink)> observer_;
  bool stopAfterSuccess_ = false;
  double nextCheck_ = kCheckAtOnce;  // game seconds
  NetStatus status_ = NetStatus::CheckPending;
  NetLink link_ = NetLink::None;
  std::unique_ptr<TcpProbe> probe_;
  LinkCheck probeLocal_;  // what the system said when the probe in flight started
  std::map<int, Subscriber> subscribers_;
  int nextId_ = 1;
  int64_t changes_ = 0;
};

}  // namespace platform
