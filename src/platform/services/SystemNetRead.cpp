// The native backend of SystemNetState::Read: the kernel's interface list.
#include "platform/services/SystemNetState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>

namespace platform {

std::vector<NetInterfaceState> SystemNetState::Read() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};

  // getifaddrs lists an interface once per address (and once for its link).
  std::map<std::string, NetInterfaceState> byName;
  // An interface with a link entry, an IPv4 and an IPv6 address comes by three times. The address
  // flags are only ever set, so they add up over its entries.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    NetInterfaceState& state = byName[entry->ifa_name];
    // An empty name marks a state the map has just made, so the kind, which may need file reads,
    // is worked out once per interface.
    if (state.name.empty()) {
      state.name = entry->ifa_name;
      state.kind = (entry->ifa_flags & IFF_LOOPBACK) ? NetLink::None : LinkKindOf(state.name);
    }
    state.up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    // An entry without an address has still counted for the name, kind and up flag.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    switch (ScopeOf(*entry->ifa_addr)) {
      case AddressScope::Routable: state.routableAddress = true; break;
      case AddressScope::LinkLocal: state.linkLocalAddress = true; break;
      case AddressScope::Loopback: break;
    }
  }
  freeifaddrs(list);

  // The map hands the interfaces over sorted by name.
  std::vector<NetInterfaceState> all;
  all.reserve(byName.size());
  for (auto& [name, state] : byName) all.push_back(std::move(state));
  return all;
}

}  // namespace platform
