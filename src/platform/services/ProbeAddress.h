#pragma once
// ProbeAddress: the "host:port" a reachability probe connects to, checked
// before anything is looked up. The host is an IPv4 address, an IPv6 address in
// brackets ("[::1]:443") or a host name of letters, digits, '-' and '.'; the port
// is a decimal number from 1 to 65535.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ProbeAddress {
  static constexpr size_t kMaxHostLength = 253;   // the longest DNS name
  static constexpr size_t kMaxLabelLength = 63;   // the longest part between dots
  static constexpr int kMaxPort = 65535;

  std::string host;  // without brackets
  int port = 0;      // 1..65535

  // The address in `text`, or nothing with a one-line reason in `error` (may be null).
  static std::optional<ProbeAddress> Parse(std::string_view text, std::string* error);

  // "host:port" again, IPv6 hosts in brackets.
  std::string ToString() const;
};

}  // namespace platform
