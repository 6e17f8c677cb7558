// The names of the network states and links, as the state dump and scripts spell them.
// Apart from the checker itself, so what only reads a script needs no sockets or world.
#include "platform/services/NetworkReachability.h"

namespace platform {

const char* NetworkReachability::StatusName(NetStatus status) {
  switch (status) {
    case NetStatus::CheckPending: return "CheckPending";
    case NetStatus::NoConnection: return "NoConnection";
    case NetStatus::LimitedConnection: return "LimitedConnection";
    case NetStatus::Connected: return "Connected";
  }
  return "Unknown";
}

std::optional<NetStatus> NetworkReachability::StatusFromName(std::string_view name) {
  for (NetStatus s : {NetStatus::CheckPending, NetStatus::NoConnection, NetStatus::LimitedConnection,
                      NetStatus::Connected})
    if (name == StatusName(s)) return s;
  return std::nullopt;
}

const char* NetworkReachability::LinkName(NetLink link) {
  switch (link) {
    case NetLink::None: return "None";
    case NetLink::Wired: return "Wired";
    case NetLink::Wifi: return "Wifi";
    case NetLink::Cellular: return "Cellular";
  }
  return "None";
}

std::optional<NetLink> NetworkReachability::LinkFromName(std::string_view name) {
  for (NetLink l : {NetLink::None, NetLink::Wired, NetLink::Wifi, NetLink::Cellular})
    if (name == LinkName(l)) return l;
  return std::nullopt;
}

}  // namespace platform
