/*
 * Sorts an interface into a link kind by its name and its folder under sysClassNet, and an address
 * into a scope by its leading bits. LinkKindOf asks the folder before it falls back on name
 * prefixes, and a missing file just leads to the next rule. Neither function keeps state between
 * calls.
 */
#include "platform/services/SystemNetState.h"

#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <fstream>
#include <map>
#include <system_error>

namespace platform {

namespace {

constexpr std::array kHostBridgePrefixes = {"docker", "br-",  "virbr",   "veth", "vnet",
                                            "lxc",    "vmnet", "vboxnet", "cni",  "podman"};
constexpr std::array kWifiPrefixes = {"wl"};
constexpr std::array kCellularPrefixes = {"wwan", "rmnet", "ccmni", "ppp", "pdp", "qmimux"};

template <size_t N>
bool HasPrefix(std::string_view name, const std::array<const char*, N>& prefixes) {
  for (const char* prefix : prefixes)
    if (name.starts_with(prefix)) return true;
  return false;
}

// The DEVTYPE line of the interface's uevent file ("wlan", "wwan", ...), or empty.
std::string DeviceType(const std::filesystem::path& dir) {
  // A file that cannot be opened ends the loop at once, and the empty result matches no device
  // type.
  std::ifstream uevent(dir / "uevent");
  constexpr std::string_view kKey = "DEVTYPE=";
  for (std::string line; std::getline(uevent, line);)
    if (line.starts_with(kKey)) return line.substr(kKey.size());
  return {};
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  // With an error code passed in, a failed check gives false instead of throwing.
  return std::filesystem::exists(path, ignored);
}

}  // namespace

NetLink SystemNetState::LinkKindOf(std::string_view name, const std::filesystem::path& sysClassNet) {
  // Tested before the folder, so a host-side interface stays None whatever its files say.
  if (name == "lo" || HasPrefix(name, kHostBridgePrefixes)) return NetLink::None;
  // Interface names come from the kernel, but a name that could leave the folder is not looked up.
  const bool safeName = !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
  if (safeName) {
    const std::filesystem::path dir = sysClassNet / std::string(name);
    if (Exists(dir / "wireless") || Exists(dir / "phy80211")) return NetLink::Wifi;
    const std::string type = DeviceType(dir);
    if (type == "wlan") return NetLink::Wifi;
    if (type == "wwan") return NetLink::Cellular;
  }
  if (HasPrefix(name, kWifiPrefixes)) return NetLink::Wifi;
  if (HasPrefix(name, kCellularPrefixes)) return NetLink::Cellular;
  return NetLink::Wired;
}

SystemNetState::AddressScope SystemNetState::ScopeOf(const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    const uint32_t host = ntohl(v4.sin_addr.s_addr);
    if ((host >> 24) == 127) return AddressScope::Loopback;       // 127.0.0.0/8
    if ((host >> 16) == 0xA9FE) return AddressScope::LinkLocal;   // 169.254.0.0/16
    return AddressScope::Routable;
  }
  if (address.sa_family == AF_INET6) {
    // The caller's storage must hold a whole sockaddr_in6, which is larger than the sockaddr it is
    // passed as.
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    if (IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr)) return AddressScope::Loopback;
    if (IN6_IS_ADDR_LINKLOCAL(&v6.sin6_addr)) return AddressScope::LinkLocal;
    return AddressScope::Routable;
  }
  return AddressScope::Loopback;
}

}  // namespace platform
