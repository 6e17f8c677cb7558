#pragma once
// SystemNetState: what the operating system knows of its network links, read
// from the kernel's own tables (getifaddrs, /sys/class/net) without sending a
// single packet.
//
// How an interface is classified (LinkKindOf), first match wins:
//   loopback, host-side bridges and container ends (docker*, br-*, virbr*, veth*,
//   vnet*, lxc*, vmnet*, vboxnet*, cni*, podman*)             → None (never a way out)
//   /sys/class/net/<if>/wireless or phy80211 present, or uevent DEVTYPE=wlan → Wifi
//   uevent DEVTYPE=wwan                                         → Cellular
//   name wl*                                                    → Wifi
//   name wwan*, rmnet*, ccmni*, ppp*, pdp*, qmimux*             → Cellular
//   anything else (eth*, en*, usb*, tun*, ...)                  → Wired
#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a network interface reaches the outside.
enum class NetLink { None, Wired, Wifi, Cellular };

// One interface as the system reports it.
struct NetInterfaceState {
  std::string name;
  NetLink kind = NetLink::Wired;  // None: loopback or a host bridge, never counted as a connection
  bool up = false;                // configured up and with a carrier (IFF_UP and IFF_RUNNING)
  bool routableAddress = false;   // holds an address outside the loopback and link-local ranges
  bool linkLocalAddress = false;  // holds a link-local address (169.254.0.0/16, fe80::/10)
};

class SystemNetState {
 public:
  enum class AddressScope { Loopback, LinkLocal, Routable };

  // Every interface with its state; empty when the system's tables cannot be read.
  static std::vector<NetInterfaceState> Read();
  // How interface `name` reaches the outside, by the rules above, looking under `sysClassNet`.
  static NetLink LinkKindOf(std::string_view name,
                            const std::filesystem::path& sysClassNet = "/sys/class/net");
  // The scope of an IPv4 or IPv6 address (other families count as loopback: never a way out).
  static AddressScope ScopeOf(const sockaddr& address);
};

}  // namespace platform
