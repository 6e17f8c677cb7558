// The offline notice: each status's message and panel, a status the game does not
// know, a real checker's drop to a limited link and back, and copies of the notice
// after a second scene load.
#include "ambience/InternetDetect.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/NetworkReachability.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::NetInterfaceState;
using platform::NetLink;
using platform::NetStatus;
using platform::NetworkReachability;

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

class InternetDetectTest : public ::testing::Test {
 protected:
  // A notice on a root object with its panel as a child, the way the interface has it.
  InternetDetect* AddNotice(const std::string& name, bool panelShown) {
    platform::SceneObject* holder = world.CreateObject(name);
    platform::SceneObject* panel = world.CreateObject("Panel", holder);
    panel->SetActive(panelShown);
    auto* detect = holder->AddComponent<InternetDetect>();
    detect->mInternetSignPanel = panel;
    return detect;
  }
  static bool Shown(const InternetDetect* d) { return d->mInternetSignPanel->activeSelf(); }

  // Runs one frame and gives what it logged.
  std::string FrameLog() {
    ::testing::internal::CaptureStderr();
    world.Frame(kFrame);
    return ::testing::internal::GetCapturedStderr();
  }
  // Sets the checker's status for the next frame, runs it and gives what it logged.
  std::string Turn(NetStatus status) {
    NetworkReachability::Of(world).Freeze(status);
    return FrameLog();
  }

  platform::World world;
};

TEST_F(InternetDetectTest, EachStatusLogsItsMessageAndShowsThePanelUnlessConnected) {
  struct Case {
    NetStatus status;
    const char* message;
    bool shown;
  };
  const Case cases[] = {
      {NetStatus::NoConnection, "离线", true},
      {NetStatus::Connected, "连接成功", false},
      {NetStatus::LimitedConnection, "受限的", true},
      {NetStatus::CheckPending, "待处理", true},
      {NetStatus::Connected, "连接成功", false},
  };
  InternetDetect* detect = AddNotice("Network", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(NetworkReachability::StatusName(c.status));
    EXPECT_EQ(Turn(c.status), std::string("cakeshop: ") + c.message + "\n");
    EXPECT_EQ(Shown(detect), c.shown);
  }
}

TEST_F(InternetDetectTest, AStatusOutsideTheFourChangesNothingAndLogsNothing) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    InternetDetect* detect = AddNotice("Network", shown);
    EXPECT_EQ(Turn(static_cast<NetStatus>(7 + shown)), "");
    EXPECT_EQ(Shown(detect), shown);
    world.Destroy(&detect->gameObject());
  }
}

// A live checker reading a made-up system: the Wi-Fi loses its lease (only a
// link-local address left), then gets it back.
TEST_F(InternetDetectTest, ADropToALimitedLinkShowsThePanelAndTheReturnHidesIt) {
  NetInterfaceState wifi{.name = "wlan0", .kind = NetLink::Wifi, .up = true, .routableAddress = true,
                         .linkLocalAddress = true};
  platform::ReachabilitySettings settings;
  settings.pollInterval = 0.1f;
  settings.reader = [&wifi] { return std::vector<NetInterfaceState>{wifi}; };
  NetworkReachability& checker = NetworkReachability::Install(world, settings);
  InternetDetect* detect = AddNotice("Network", true);
  EXPECT_TRUE(checker.running()) << "the notice starts the checker";

  EXPECT_EQ(FrameLog(), "cakeshop: 连接成功\n");
  EXPECT_FALSE(Shown(detect));

  wifi.routableAddress = false;
  std::string log;
  for (int i = 0; i < 10; ++i) log += FrameLog();
  EXPECT_EQ(log, "cakeshop: 受限的\n");
  EXPECT_TRUE(Shown(detect));

  wifi.routableAddress = true;
  log.clear();
  for (int i = 0; i < 10; ++i) log += FrameLog();
  EXPECT_EQ(log, "cakeshop: 连接成功\n");
  EXPECT_FALSE(Shown(detect));
  EXPECT_TRUE(checker.running()) << "checking goes on after a success";
}

// The notice outlives the scene; a scene loaded again brings a second copy, and
// each copy follows the checker with its own panel.
TEST_F(InternetDetectTest, ASecondCopyAfterASceneLoadHandlesEachEventWithItsOwnPanel) {
  InternetDetect* first = AddNotice("Network", false);
  platform::SceneObject* other = world.CreateObject("Kitchen");
  world.UnloadScene();
  world.Frame(kFrame);
  EXPECT_EQ(world.Find("Kitchen"), nullptr);
  ASSERT_EQ(world.Find("Network"), &first->gameObject());
  (void)other;

  InternetDetect* second = AddNotice("Network2", false);
  EXPECT_EQ(Turn(NetStatus::NoConnection), "cakeshop: 离线\ncakeshop: 离线\n");
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(Shown(second));
  EXPECT_NE(first->mInternetSignPanel.get(), second->mInternetSignPanel.get());

  // A copy that is destroyed is no longer called.
  world.Destroy(&second->gameObject());
  world.Frame(kFrame);
  EXPECT_EQ(Turn(NetStatus::Connected), "cakeshop: 连接成功\n");
  EXPECT_FALSE(Shown(first));
}

}  // namespace
