/*
 * Checks how network interfaces and their addresses are classified. The fixture builds a temporary
 * folder laid out like sysfs and passes it to LinkKindOf as the root, so the link cases do not
 * depend on the machine's own interfaces. Address scopes are checked on socket addresses parsed
 * from text. The last test runs Read on the real system and can only assert what holds on any
 * machine.
 */
#include "platform/services/SystemNetState.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A stand-in for /sys/class/net with the entries each case needs.
class SystemNetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer; root_ is taken
    // from the string only afterwards.
    std::string pattern = (fs::path(::testing::TempDir()) / "cakeshop-net-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  void Interface(const std::string& name, const std::string& uevent, bool wirelessDir) {
    fs::create_directories(root_ / name);
    std::ofstream(root_ / name / "uevent") << uevent;
    if (wirelessDir) fs::create_directories(root_ / name / "wireless");
  }

  fs::path root_;
};

TEST_F(SystemNetStateTest, LinkKindFromSysfsThenName) {
  Interface("wlp2s0", "DEVTYPE=wlan\nINTERFACE=wlp2s0\n", true);
  Interface("eth1", "INTERFACE=eth1\n", true);              // a Wi-Fi card with an old-style name
  Interface("usb0", "DEVTYPE=wwan\nINTERFACE=usb0\n", false);  // a modem on USB
  Interface("mlan0", "DEVTYPE=wlan\n", false);
  Interface("enp3s0", "INTERFACE=enp3s0\n", false);
  struct Case {
    const char* name;
    NetLink kind;
  };
  // Only the first five names have a folder under root_; the rest must be settled by the name
  // alone. So eth1 is Wifi through its wireless folder while eth0, with no folder, is Wired.
  // "../wlp2s0" must not get the Wifi that wlp2s0 gets.
  const Case cases[] = {
      {"wlp2s0", NetLink::Wifi},   {"eth1", NetLink::Wifi},        {"usb0", NetLink::Cellular},
      {"mlan0", NetLink::Wifi},    {"enp3s0", NetLink::Wired},     {"wlan0", NetLink::Wifi},
      {"rmnet_data0", NetLink::Cellular}, {"wwan0", NetLink::Cellular}, {"ppp0", NetLink::Cellular},
      {"eth0", NetLink::Wired},    {"lo", NetLink::None},          {"docker0", NetLink::None},
      {"br-1a2b3c", NetLink::None}, {"veth9f3e", NetLink::None},   {"virbr0", NetLink::None},
      {"../wlp2s0", NetLink::Wired},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemNetState::LinkKindOf(c.name, root_), c.kind) << c.name;
}

TEST(SystemNetStateScopeTest, AddressScopes) {
  using Scope = SystemNetState::AddressScope;
  struct Case {
    const char* address;
    Scope scope;
  };
  const Case cases[] = {
      {"127.0.0.1", Scope::Loopback},   {"127.5.6.7", Scope::Loopback},  {"169.254.10.1", Scope::LinkLocal},
      {"192.168.1.20", Scope::Routable}, {"10.0.0.2", Scope::Routable},  {"::1", Scope::Loopback},
      {"fe80::1", Scope::LinkLocal},    {"2001:db8::1", Scope::Routable}, {"fd00::5", Scope::Routable},
  };
  for (const Case& c : cases) {
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    // inet_pton returns 1 only for text valid in the given family, so "fe80::1" fails here and is
    // parsed as IPv6 below.
    if (inet_pton(AF_INET, c.address, &v4->sin_addr) == 1) {
      v4->sin_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1) << c.address;
      v6->sin6_family = AF_INET6;
    }
    EXPECT_EQ(SystemNetState::ScopeOf(*reinterpret_cast<sockaddr*>(&storage)), c.scope) << c.address;
  }
}

// The real tables: whatever this machine has, its loopback never counts as a way out.
TEST(SystemNetStateReadTest, LoopbackIsNeverAConnection) {
  for (const NetInterfaceState& i : SystemNetState::Read()) {
    if (i.name == "lo") {
      EXPECT_EQ(i.kind, NetLink::None);
    }
  }
}

}  // namespace
}  // namespace platform
