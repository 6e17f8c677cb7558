/*
 * Checks how host:port text is parsed into a host and a port, or refused with a message that names
 * the reason. Tables of cases run through Parse, which returns an empty result on refusal and
 * writes the reason to the caller's string.
 */
#include "platform/services/ProbeAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ProbeAddressTest, AcceptsAddressesAndNames) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"[::1]:443", "::1", 443},
      {"[2001:db8::7]:1", "2001:db8::7", 1},
      {"probe.example-shop.com:65535", "probe.example-shop.com", 65535},
      {"localhost:80", "localhost", 80},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto address = ProbeAddress::Parse(c.text, &error);
    ASSERT_TRUE(address) << c.text << ": " << error;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    // The text must survive the round trip, so ToString has to put back the brackets that Parse
    // strips: "[::1]:443" is stored as "::1" and 443.
    EXPECT_EQ(address->ToString(), c.text);
  }
}

TEST(ProbeAddressTest, RefusesWithAReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // Cases sit at the edges: ports 0 and 65536 lie just outside the range, 99999999999 overflows a
  // 32-bit int, and 64 letters are one more than DNS allows in a label. "::1:80" is ambiguous,
  // since the 80 could belong to the address.
  const Case cases[] = {
      {"127.0.0.1", "expected host:port"},
      {"", "expected host:port"},
      {"host:0", "port must be a number from 1 to 65535"},
      {"host:65536", "port must be a number from 1 to 65535"},
      {"host:99999999999", "port must be a number from 1 to 65535"},
      {"host:+80", "port must be a number from 1 to 65535"},
      {"host: 80", "port must be a number from 1 to 65535"},
      {"host:", "port must be a number from 1 to 65535"},
      {"host:http", "port must be a number from 1 to 65535"},
      {":80", "the host must be"},
      {"a b:80", "the host must be"},
      {"host;rm -rf /:80", "the host must be"},
      {"-host:80", "the host must be"},
      {"host..name:80", "the host must be"},
      {std::string(300, 'a') + ":80", "the host must be"},
      {std::string(64, 'a') + ".com:80", "the host must be"},
      {"::1:80", "needs brackets"},
      {"[::1]", "expected [IPv6 address]:port"},
      {"[::1:80", "expected [IPv6 address]:port"},
      {"[not-v6]:80", "not an IPv6 address"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ProbeAddress::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("reachability probe \"", 0), 0u) << error;
  }
}

TEST(ProbeAddressTest, MessagesShowOnlyPrintableShortText) {
  std::string error;
  // The input alone is longer than 200 characters, so the size limit below holds only if the
  // message shortens it.
  EXPECT_FALSE(ProbeAddress::Parse("bad\x1b[2Jhost:80" + std::string(200, 'x'), &error));
  EXPECT_EQ(error.find('\x1b'), std::string::npos);
  EXPECT_LT(error.size(), 200u);
}

}  // namespace
}  // namespace platform
