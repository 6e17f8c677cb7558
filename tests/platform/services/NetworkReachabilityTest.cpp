/*
 * Drives a reachability checker through a World one frame at a time and compares its status, link
 * and events with a list of fake interfaces that the tests edit between frames. The settings'
 * reader hands that list to the checker at a check, and status changes come back through the
 * subscribed handler into a list. Nothing is delivered until a frame runs, so the tests install,
 * start, run frames and then look. Some tests use a frozen status or queued answers instead of the
 * reader, and others add a probe to a loopback socket, which answers in real time.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/scene/World.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr float kFrame = 1.0f / 60.0f;

// The three flags are up, has a routable address, and has a link-local address. This is the fully
// connected case; tests clear or set single flags from here.
NetInterfaceState Up(const char* name, NetLink kind) { return {name, kind, true, true, false}; }

class Owner : public Component {
 public:
  const char* ClassName() const override { return "Owner"; }
};

// A TCP socket listening on 127.0.0.1 at a port of the system's choosing; closed
// early, it leaves a port that refuses connections.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the zeroed address is 0, which lets bind choose one, so getsockname has to
    // follow and write the chosen port back before it is read below. The chain stops at the first
    // failure and leaves ok_ false. Nothing calls accept: the system completes connections to a
    // listening socket by itself, which is enough for a probe.
    ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd_, 4) == 0 &&
          getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() { Close(); }
  // Resetting fd_ makes a second call harmless. Without it the destructor, after an early Close,
  // would close the same number again, which by then may belong to another file. port_ is kept, so
  // address() still names the closed port.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool ok() const { return ok_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  bool ok_ = false;
};

// A world with a checker over a fake system state that the test switches, and a
// handler that records each status it is told and whether it ran inside a frame.
class NetworkReachabilityTest : public ::testing::Test {
 protected:
  ReachabilitySettings Settings() {
    ReachabilitySettings settings;
    // Reads the fixture's list afresh at each check, so a test changes the system state by editing
    // interfaces. The counter lets tests prove that no check took place.
    settings.reader = [this] {
      ++reads;
      return interfaces;
    };
    return settings;
  }

  NetworkReachability& Install(ReachabilitySettings settings) {
    NetworkReachability& net = NetworkReachability::Install(world, std::move(settings));
    // The expectations run at each delivery, so every test using this handler also fails if Start,
    // Answer or Freeze tells a status directly, or if a probe's result arrives on another thread.
    net.Subscribe([this](NetStatus status) {
      seen.push_back(status);
      EXPECT_TRUE(insideFrame) << "a status event outside the frame loop";
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    return net;
  }

  void Frame() {
    insideFrame = true;
    world.Frame(kFrame);
    insideFrame = false;
  }
  // Runs whole frames until their summed time reaches the given seconds, so it never stops short
  // by more than float rounding: 2 s is about 120 frames.
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  // Runs frames until the checker leaves `from` or a wall-clock deadline passes.
  NetStatus FramesUntilNot(NetworkReachability& net, NetStatus from) {
    // The deadline is in real time because a probe's answer does not depend on game time. When it
    // passes, the unchanged status is returned, so the caller's expectation fails instead of the
    // test hanging.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (net.status() == from && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(5ms);
      Frame();
    }
    return net.status();
  }

  World world;
  std::vector<NetInterfaceState> interfaces;
  std::vector<NetStatus> seen;
  int reads = 0;
  bool insideFrame = false;
  // Taken while the fixture is built, on the thread that runs the test body and its frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST(NetworkReachabilityClassifyTest, StatusAndLinkFromInterfaces) {
  using V = std::vector<NetInterfaceState>;
  NetInterfaceState ethDown = Up("eth0", NetLink::Wired);
  ethDown.up = false;
  NetInterfaceState wifiNoLease{"wlan0", NetLink::Wifi, true, false, true};
  NetInterfaceState upNoAddress{"eth0", NetLink::Wired, true, false, false};
  struct Case {
    const char* what;
    V interfaces;
    NetStatus status;
    NetLink link;
  };
  // Where two interfaces compete, the loser is listed first, so taking the first entry would fail.
  // An address alone is not enough: lo and docker0 have one, but their link kind None keeps them
  // out. Status ranks before link kind, so connected cellular beats Wi-Fi without a lease, though
  // Wi-Fi beats cellular when both are connected.
  const Case cases[] = {
      {"nothing", {}, NetStatus::NoConnection, NetLink::None},
      {"loopback only", {Up("lo", NetLink::None)}, NetStatus::NoConnection, NetLink::None},
      {"a host bridge", {Up("docker0", NetLink::None)}, NetStatus::NoConnection, NetLink::None},
      {"cable unplugged", {ethDown}, NetStatus::NoConnection, NetLink::None},
      {"up, no address", {upNoAddress}, NetStatus::NoConnection, NetLink::None},
      {"wired", {Up("eth0", NetLink::Wired)}, NetStatus::Connected, NetLink::Wired},
      {"cellular", {Up("rmnet0", NetLink::Cellular)}, NetStatus::Connected, NetLink::Cellular},
      {"wifi before cellular", {Up("rmnet0", NetLink::Cellular), Up("wlan0", NetLink::Wifi)},
       NetStatus::Connected, NetLink::Wifi},
      {"wired before wifi", {Up("wlan0", NetLink::Wifi), Up("eth0", NetLink::Wired)}, NetStatus::Connected,
       NetLink::Wired},
      {"wifi without a lease", {wifiNoLease}, NetStatus::LimitedConnection, NetLink::Wifi},
      {"a lease wins over none", {wifiNoLease, Up("rmnet0", NetLink::Cellular)}, NetStatus::Connected,
       NetLink::Cellular},
  };
  for (const Case& c : cases) {
    const auto check = NetworkReachability::Classify(c.interfaces);
    EXPECT_EQ(check.status, c.status) << c.what;
    EXPECT_EQ(check.link, c.link) << c.what;
  }
}

TEST_F(NetworkReachabilityTest, PendingUntilTheFirstCheckOfAFrame) {
  interfaces = {Up("eth0", NetLink::Wired)};
  NetworkReachability& net = Install(Settings());
  Frame();
  EXPECT_EQ(reads, 0) << "no check before Start";
  net.Start();
  EXPECT_EQ(net.status(), NetStatus::CheckPending);
  EXPECT_TRUE(seen.empty()) << "Start itself delivers nothing";
  Frame();
  EXPECT_EQ(net.status(), NetStatus::Connected);
  EXPECT_EQ(net.link(), NetLink::Wired);
  EXPECT_EQ(seen, std::vector{NetStatus::Connected});
}

TEST_F(NetworkReachabilityTest, EachChangeFiresOnceAtTheNextPoll) {
  interfaces = {Up("wlan0", NetLink::Wifi)};
  NetworkReachability& net = Install(Settings());
  net.Start();
  Frame();
  seen.clear();

  interfaces[0].up = false;
  // The first check ran in the frame above, so the next is due 2 s after it. 1.9 s stays short of
  // that, and the further 0.2 s goes past it.
  Advance(1.9f);
  EXPECT_TRUE(seen.empty()) << "checks come every 2 s of game time";
  EXPECT_EQ(net.status(), NetStatus::Connected);
  Advance(0.2f);
  EXPECT_EQ(seen, std::vector{NetStatus::NoConnection});
  EXPECT_EQ(net.link(), NetLink::None);

  // About three more checks fall into these 6 s, all with the same result.
  Advance(6.0f);
  EXPECT_EQ(seen.size(), 1u) << "an unchanged status raises nothing";

  interfaces[0].up = true;
  interfaces[0].routableAddress = false;
  interfaces[0].linkLocalAddress = true;
  Advance(2.0f);
  interfaces[0].routableAddress = true;
  Advance(2.0f);
  EXPECT_EQ(seen, (std::vector{NetStatus::NoConnection, NetStatus::LimitedConnection, NetStatus::Connected}));
  // One more than seen holds, because the first Connected was cleared from seen but still counts
  // as a change from CheckPending.
  EXPECT_EQ(net.changes(), 4);
}

TEST_F(NetworkReachabilityTest, StopAfterSuccessAndStop) {
  interfaces = {};
  NetworkReachability& net = Install(Settings());
  net.Start({.stopAfterSuccess = true, .interruptRunning = true});
  Frame();
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
  EXPECT_TRUE(net.running()) << "only a success stops it";

  interfaces = {Up("eth0", NetLink::Wired)};
  Advance(2.0f);
  EXPECT_EQ(net.status(), NetStatus::Connected);
  EXPECT_FALSE(net.running());
  const int readsWhenStopped = reads;
  // With the link gone, one more check would turn the status to NoConnection; the last status has
  // to stay although it no longer matches the system.
  interfaces = {};
  Advance(10.0f);
  EXPECT_EQ(reads, readsWhenStopped);
  EXPECT_EQ(net.status(), NetStatus::Connected);

  // The checker is stopped here, so even the default options make it check again in the next
  // frame.
  net.Start();
  Frame();
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
  net.Stop();
  interfaces = {Up("eth0", NetLink::Wired)};
  Advance(10.0f);
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
}

// A second start (a scene loaded again) checks at once when it interrupts, and
// keeps the running schedule when it does not.
TEST_F(NetworkReachabilityTest, RestartInterruptsOnlyWhenAsked) {
  interfaces = {Up("eth0", NetLink::Wired)};
  NetworkReachability& net = Install(Settings());
  net.Start();
  Frame();
  interfaces = {};
  // The running schedule has its next check almost 2 s away, so the following frame still shows
  // the old status although the interfaces are already gone.
  net.Start({.stopAfterSuccess = false, .interruptRunning = false});
  Frame();
  EXPECT_EQ(net.status(), NetStatus::Connected);
  net.Start({.stopAfterSuccess = false, .interruptRunning = true});
  Frame();
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
}

TEST_F(NetworkReachabilityTest, HandlersOfDestroyedOwnersAndUnsubscribedHandlersAreDropped) {
  interfaces = {Up("eth0", NetLink::Wired)};
  NetworkReachability& net = Install(Settings());
  SceneObject* object = world.CreateObject("Panel");
  Owner* owner = object->AddComponent<Owner>();
  int ownedCalls = 0;
  // Passing the owner ties the handler to that component's life; the handler subscribed below has
  // no owner and must be removed by its id.
  net.Subscribe([&ownedCalls](NetStatus) { ++ownedCalls; }, owner);
  int onceCalls = 0;
  int onceId = 0;
  // onceId is captured by reference because the id exists only once Subscribe has returned. The
  // handler removes itself while it is being called, so delivery has to cope with its list of
  // handlers changing underway.
  onceId = net.Subscribe([&](NetStatus) {
    ++onceCalls;
    net.Unsubscribe(onceId);
  });

  net.Start();
  Frame();
  EXPECT_EQ(ownedCalls, 1);
  world.Destroy(object);
  // Lets the destruction take effect while the status is unchanged, so the next change meets an
  // owner that is already gone.
  Frame();
  interfaces = {};
  Advance(2.1f);
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(onceCalls, 1);
  EXPECT_EQ(seen.size(), 2u) << "the other handler still hears every change";
}

// Headless runs: the status is fixed from the start, nothing is read, nothing fires.
TEST_F(NetworkReachabilityTest, HeadlessRunsAreFrozenAtConnected) {
  ReachabilitySettings settings = ReachabilitySettings::ForRun(/*headless=*/true);
  EXPECT_TRUE(settings.frozen);
  EXPECT_FALSE(ReachabilitySettings::ForRun(false).frozen);
  // Puts the counting reader into the frozen settings; without it, reads would stay 0 whatever the
  // checker did.
  settings.reader = Settings().reader;
  NetworkReachability& net = Install(std::move(settings));
  EXPECT_EQ(net.status(), NetStatus::Connected);
  net.Start();
  Advance(10.0f);
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(net.status(), NetStatus::Connected);
}

// Freeze serves tests of the game's panel, down to a status outside the four.
TEST_F(NetworkReachabilityTest, FreezeDeliversItsStatusAtTheNextFrame) {
  // Nothing was installed, so Of itself supplies a checker, frozen at Connected, and gives the
  // same one on later calls.
  NetworkReachability& net = NetworkReachability::Of(world);
  EXPECT_TRUE(net.frozen());
  EXPECT_EQ(&NetworkReachability::Of(world), &net);
  std::vector<int> statuses;
  net.Subscribe([&](NetStatus s) { statuses.push_back(static_cast<int>(s)); });
  net.Freeze(NetStatus::LimitedConnection);
  EXPECT_EQ(net.status(), NetStatus::Connected);
  Frame();
  net.Freeze(static_cast<NetStatus>(7));
  Frame();
  Frame();
  // LimitedConnection has the value 2. The third frame adds nothing, as a frozen status is told
  // once and not in every frame.
  EXPECT_EQ(statuses, (std::vector{2, 7}));
  EXPECT_STREQ(NetworkReachability::StatusName(net.status()), "Unknown");
}

// A recorded run's checker: what the observer saw of a live checker, given back frame by
// frame as answers, makes a replayed checker tell its handlers the same at the same frames.
TEST_F(NetworkReachabilityTest, AReplayedCheckerRepeatsWhatTheObserverSaw) {
  // What a game could observe after one frame; the replay is compared with this frame by frame.
  struct FrameSeen {
    std::vector<NetStatus> events;
    NetStatus status;
    NetLink link;
    int64_t changes;
  };
  struct Answer {
    int frame;
    NetStatus status;
    NetLink link;
  };
  // The live run: Wi-Fi, then a wired link beside it (the link alone changes), lost, limited, back.
  std::vector<Answer> answers;
  std::vector<FrameSeen> live;
  {
    interfaces = {Up("wlan0", NetLink::Wifi)};
    NetworkReachability& net = Install(Settings());
    int frame = 0;
    // frame goes up only after Frame() returns, so an answer carries the index of the frame it
    // arrived in. The observer refers to a local of this block, so the live world must run no
    // frames after it.
    net.Observe([&](NetStatus status, NetLink link) { answers.push_back({frame, status, link}); });
    net.Start({.stopAfterSuccess = false, .interruptRunning = true});
    // Clearing seen before each frame keeps the events of different frames apart. After the first
    // second, each stretch of 2.5 s is longer than the 2 s between checks, so each new set of
    // interfaces is read at least once.
    auto run = [&](float seconds) {
      for (float t = 0; t < seconds; t += kFrame, ++frame) {
        seen.clear();
        Frame();
        live.push_back({seen, net.status(), net.link(), net.changes()});
      }
    };
    run(1.0f);
    interfaces.push_back(Up("eth0", NetLink::Wired));
    run(2.5f);
    interfaces.clear();
    run(2.5f);
    interfaces = {{"eth0", NetLink::Wired, true, false, true}};
    run(2.5f);
    interfaces = {Up("eth0", NetLink::Wired)};
    run(2.5f);
  }
  ASSERT_EQ(answers.size(), 5u) << "Wi-Fi, wired, none, limited, connected";
  EXPECT_EQ(answers[1].status, NetStatus::Connected) << "a change of link alone is seen too";

  World replayWorld;
  NetworkReachability& net = NetworkReachability::Install(replayWorld, ReachabilitySettings::Replayed());
  std::vector<NetStatus> events;
  net.Subscribe([&](NetStatus status) { events.push_back(status); });
  net.Start();
  EXPECT_EQ(net.status(), NetStatus::CheckPending) << "as a window run starts";
  const int readsBefore = reads;
  size_t next = 0;
  for (int frame = 0; frame < static_cast<int>(live.size()); ++frame) {
    // Answers take effect in the next frame, so those recorded for this index go in before it
    // runs. They were recorded in frame order, so next only moves forward.
    for (; next < answers.size() && answers[next].frame == frame; ++next)
      net.Answer(answers[next].status, answers[next].link);
    events.clear();
    replayWorld.Frame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(events, live[frame].events);
    EXPECT_EQ(net.status(), live[frame].status);
    EXPECT_EQ(net.link(), live[frame].link);
    EXPECT_EQ(net.changes(), live[frame].changes);
  }
  EXPECT_EQ(reads, readsBefore) << "a replay never looks at the system";
  EXPECT_FALSE(net.frozen());
}

TEST_F(NetworkReachabilityTest, ReplayedAnswersHonourStopAfterSuccess) {
  NetworkReachability& net = Install(ReachabilitySettings::Replayed());
  net.Start({.stopAfterSuccess = true, .interruptRunning = true});
  net.Answer(NetStatus::NoConnection, NetLink::None);
  // Two answers wait for the same frame. The first is no success and must not stop the checker;
  // the second does.
  net.Answer(NetStatus::Connected, NetLink::Cellular);
  EXPECT_EQ(net.status(), NetStatus::CheckPending) << "answers wait for the next frame";
  Frame();
  EXPECT_EQ(seen, (std::vector{NetStatus::NoConnection, NetStatus::Connected})) << "in their order, both heard";
  EXPECT_EQ(net.link(), NetLink::Cellular);
  EXPECT_FALSE(net.running());
}

TEST(NetworkReachabilityNamesTest, StatusAndLinkNamesReadBack) {
  for (NetStatus s : {NetStatus::CheckPending, NetStatus::NoConnection, NetStatus::LimitedConnection,
                      NetStatus::Connected})
    EXPECT_EQ(NetworkReachability::StatusFromName(NetworkReachability::StatusName(s)), s);
  for (NetLink l : {NetLink::None, NetLink::Wired, NetLink::Wifi, NetLink::Cellular})
    EXPECT_EQ(NetworkReachability::LinkFromName(NetworkReachability::LinkName(l)), l);
  // StatusName gives "Unknown" for a value outside the enum, and that text must not read back as a
  // status.
  EXPECT_FALSE(NetworkReachability::StatusFromName("Unknown"));
  EXPECT_FALSE(NetworkReachability::LinkFromName("wired")) << "names are read as written";
}

TEST_F(NetworkReachabilityTest, ProbeReachesALoopbackServer) {
  LoopbackListener server;
  ASSERT_TRUE(server.ok());
  interfaces = {Up("eth0", NetLink::Wired)};
  ReachabilitySettings settings = Settings();
  settings.probe = server.address();
  NetworkReachability& net = Install(std::move(settings));
  ASSERT_TRUE(net.probeAddress());
  net.Start();
  Frame();
  EXPECT_EQ(net.status(), NetStatus::CheckPending) << "the probe answers on a later frame";
  EXPECT_EQ(FramesUntilNot(net, NetStatus::CheckPending), NetStatus::Connected);
  // The link comes from the interfaces; the probe decides only whether the status is Connected or
  // limited.
  EXPECT_EQ(net.link(), NetLink::Wired);
  EXPECT_EQ(seen, std::vector{NetStatus::Connected});
}

TEST_F(NetworkReachabilityTest, ProbeToAClosedPortIsALimitedConnection) {
  LoopbackListener closed;
  ASSERT_TRUE(closed.ok());
  // Closing frees a port that was just in use, so a connection to it is refused while the
  // interface itself still looks fine.
  closed.Close();
  interfaces = {Up("wlan0", NetLink::Wifi)};
  ReachabilitySettings settings = Settings();
  settings.probe = closed.address();
  NetworkReachability& net = Install(std::move(settings));
  net.Start();
  EXPECT_EQ(FramesUntilNot(net, NetStatus::CheckPending), NetStatus::LimitedConnection);
  EXPECT_EQ(seen, std::vector{NetStatus::LimitedConnection});
}

// With no link there is nothing to probe: the status follows the system at once.
TEST_F(NetworkReachabilityTest, NoLinkNeedsNoProbe) {
  // The server would answer a probe, so NoConnection here comes from the empty interface list and
  // not from a failed connection.
  LoopbackListener server;
  ASSERT_TRUE(server.ok());
  ReachabilitySettings settings = Settings();
  settings.probe = server.address();
  NetworkReachability& net = Install(std::move(settings));
  net.Start();
  Frame();
  EXPECT_EQ(net.status(), NetStatus::NoConnection);
}

TEST_F(NetworkReachabilityTest, BadProbeAddressIsRefusedAndTheSystemStateUsed) {
  interfaces = {Up("eth0", NetLink::Wired)};
  ReachabilitySettings settings = Settings();
  settings.probe = "127.0.0.1:99999";
  NetworkReachability& net = Install(std::move(settings));
  // A bad address does not make Install fail: it leaves no probe, keeps the reason in
  // settingsError(), and the check in the first frame decides from the interfaces alone.
  EXPECT_FALSE(net.probeAddress());
  EXPECT_EQ(net.settingsError(), "reachability probe \"127.0.0.1:99999\": the port must be a number from 1 to 65535");
  net.Start();
  Frame();
  EXPECT_EQ(net.status(), NetStatus::Connected);
}

}  // namespace
}  // namespace platform
