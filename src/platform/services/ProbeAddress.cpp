/*
 * Turns configured text into a checked host and port, or into no value and one reason. Parse
 * splits the text first, then checks the host and last the port, so the first check that fails
 * supplies the only message. ToString puts back the brackets that Parse took off, telling an IPv6
 * host by its colons.
 */
#include "platform/services/ProbeAddress.h"

#include <fmt/format.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

constexpr size_t kMaxEchoedLength = 80;  // a message line stays readable whatever was configured

// The configured text as it may be shown in a message: printable and short.
std::string Echo(std::string_view text) {
  std::string shown;
  // isprint is undefined for a negative value, which a non-ASCII byte has where char is signed;
  // hence the cast.
  for (char c : text.substr(0, kMaxEchoedLength))
    shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (text.size() > kMaxEchoedLength) shown += "...";
  return shown;
}

void Fail(std::string* error, std::string_view text, std::string_view reason) {
  if (error) *error = fmt::format("reachability probe \"{}\": {}", Echo(text), reason);
}

bool IsIpv6(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// Dotted IPv4 addresses pass as labels of digits; their number ranges are not checked here.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > ProbeAddress::kMaxHostLength) return false;
  size_t labelStart = 0;
  // Runs one step past the end so the last label is checked like the others: in "a.bc" the dot at
  // 1 closes "a" and i == 4 closes "bc". A trailing dot leaves an empty label and is refused.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      std::string_view label = host.substr(labelStart, i - labelStart);
      if (label.empty() || label.size() > ProbeAddress::kMaxLabelLength) return false;
      if (label.front() == '-' || label.back() == '-') return false;
      labelStart = i + 1;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(host[i]);
    if (!std::isalnum(c) && c != '-') return false;
  }
  return true;
}

}  // namespace

std::optional<ProbeAddress> ProbeAddress::Parse(std::string_view text, std::string* error) {
  std::string_view hostPart;
  std::string_view portPart;
  bool bracketed = false;
  if (text.starts_with('[')) {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      Fail(error, text, "expected [IPv6 address]:port");
      return std::nullopt;
    }
    // For "[::1]:443" close is 4, so the host is the 3 characters from 1 and the port starts at 6.
    hostPart = text.substr(1, close - 1);
    portPart = text.substr(close + 2);
    bracketed = true;
  } else {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
      Fail(error, text, "expected host:port");
      return std::nullopt;
    }
    hostPart = text.substr(0, colon);
    portPart = text.substr(colon + 1);
    // The split was at the last colon, so "::1:443" leaves "::1" here.
    if (hostPart.find(':') != std::string_view::npos) {
      Fail(error, text, "an IPv6 address needs brackets, as in [::1]:443");
      return std::nullopt;
    }
  }

  ProbeAddress address;
  address.host = std::string(hostPart);
  if (bracketed ? !IsIpv6(address.host) : !IsHostName(hostPart)) {
    Fail(error, text,
         bracketed ? "not an IPv6 address inside the brackets"
                   : "the host must be an address or a name of letters, digits, '-' and '.'");
    return std::nullopt;
  }

  // from_chars would take a leading minus, and all_of is true for an empty range, so both are
  // ruled out here. A number too big for int shows up in status.
  const bool allDigits = !portPart.empty() && std::all_of(portPart.begin(), portPart.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  int port = 0;
  const auto [end, status] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), port);
  if (!allDigits || status != std::errc() || end != portPart.data() + portPart.size() || port < 1 ||
      port > kMaxPort) {
    Fail(error, text, "the port must be a number from 1 to 65535");
    return std::nullopt;
  }
  address.port = port;
  return address;
}

std::string ProbeAddress::ToString() const {
  if (host.find(':') != std::string::npos) return fmt::format("[{}]:{}", host, port);
  return fmt::format("{}:{}", host, port);
}

}  // namespace platform
