/*
 * Checks the IPv4 and IPv6 address classes: text to address and back, port, version, copying and
 * ordering. One template runs text cases on either class and also looks at what is reported for
 * invalid text. Other tests work on the stored socket structures, because copies must keep fields
 * that text and port do not show, and the order depends on byte layout.
 */
#include "DiagnosticsCapture.h"
#include "IPv4Address.h"
#include "IPv6Address.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct AddressCase {
  const char* text;
  const char* expected;
  bool reported;
};

template <class Address>
void expectAddressCases(const std::initializer_list<AddressCase>& cases) {
  // Each case comes a while after the previous one, so that each invalid text is a burst of its own.
  ManualClock clock(1000.0);
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    clock.advanceSecs(2.0);
    DiagnosticsCapture captured;
    const Address address(c.text, 4000);
    const std::string output = captured.take();
    EXPECT_EQ(address.getAddressAsString(), c.expected);
    // An invalid text leaves the zero address, but the port is still taken.
    EXPECT_EQ(address.getPort(), 4000);
    if (c.reported) {
      // rfind at position 0 tests for a prefix: the errno line comes first, the message after it.
      EXPECT_EQ(output.rfind("errno: ", 0), 0u) << output;
      EXPECT_NE(output.find("\nsocket error: Invalid IP address\n"), std::string::npos) << output;
    } else {
      EXPECT_EQ(output, "");
    }
  }
}

}  // namespace

TEST(IPAddress, IPv4TextAndPort) {
  // A host name is not looked up here, so localhost counts as invalid, like 300, which does not
  // fit a byte.
  expectAddressCases<IPv4Address>({
      {"192.168.1.255", "192.168.1.255", false},
      {"127.0.0.1", "127.0.0.1", false},
      {"300.1.1.1", "0.0.0.0", true},
      {"localhost", "0.0.0.0", true},
      {"::1", "0.0.0.0", true},
  });
}

TEST(IPAddress, IPv6TextAndPort) {
  expectAddressCases<IPv6Address>({
      {"::1", "::1", false},
      {"FF02::1", "ff02::1", false},
      {"::ffff:127.0.0.1", "::ffff:127.0.0.1", false},
      {"fe80::1::2", "::", true},
      {"127.0.0.1", "::", true},
  });
}

TEST(IPAddress, DefaultsAndVersions) {
  IPv4Address v4;
  IPv6Address v6;
  EXPECT_EQ(v4.getAddressAsString(), "0.0.0.0");
  EXPECT_EQ(v6.getAddressAsString(), "::");
  EXPECT_EQ(v4.getPort(), 0);
  // Versions are coded 0 for IPv4 and 1 for IPv6, not 4 and 6.
  EXPECT_EQ(v4.getIPVersion(), 0);
  EXPECT_EQ(IPv4Address("10.1.2.3", 9).getIPVersion(), 0);
  EXPECT_EQ(v6.getIPVersion(), 1);
  EXPECT_EQ(IPv6Address("::ffff:1.2.3.4", 9).getIPVersion(), 1);
  // The largest 16-bit port; kept in a signed short it would come back as -1.
  v6.setPort(65535);
  EXPECT_EQ(v6.getPort(), 65535);
  EXPECT_EQ(v6.getInternalRepresentation().sin6_port, htons(65535));
}

TEST(IPAddress, CopiesKeepTheWholeStructure) {
  sockaddr_in6 raw = IPv6Address("fe80::1", 1234).getInternalRepresentation();
  raw.sin6_scope_id = 3;
  raw.sin6_flowinfo = 7;
  IPv6Address original;
  original.setInternalRepresentation(raw);
  // The caller owns the copy, and typed below points into it.
  std::unique_ptr<IIPAddress> copy(original.createNewCopy());
  const IPv6Address* typed = dynamic_cast<IPv6Address*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->getInternalRepresentation().sin6_scope_id, 3u);
  EXPECT_EQ(typed->getInternalRepresentation().sin6_flowinfo, 7u);
  EXPECT_EQ(typed->getAddressAsString(), "fe80::1");
  EXPECT_EQ(typed->getPort(), 1234);

  std::unique_ptr<IIPAddress> copy4(IPv4Address("10.0.0.1", 80).createNewCopy());
  ASSERT_NE(dynamic_cast<IPv4Address*>(copy4.get()), nullptr);
  EXPECT_EQ(copy4->getAddressAsString(), "10.0.0.1");
  EXPECT_EQ(copy4->getPort(), 80);
}

// The order runs over the words as stored (network byte order), which on this little-endian machine
// differs from the numeric order: it only has to be consistent.
TEST(IPAddress, OrderUsesStoredWords) {
  struct {
    IPv4Address lower, higher;
  } v4Cases[] = {
      {{"1.2.3.4", 256}, {"1.2.3.4", 1}},  // stored port words 0x0001 and 0x0100
      {{"2.0.0.1", 1}, {"1.0.0.2", 1}},    // stored address words 0x01000002 and 0x02000001
      {{"2.0.0.1", 9}, {"1.0.0.2", 1}},    // the address decides before the port
  };
  for (const auto& c : v4Cases) {
    EXPECT_TRUE(c.lower < c.higher) << c.lower.getAddressAsString() << ":" << c.lower.getPort();
    EXPECT_FALSE(c.higher < c.lower);
  }
  // Words are compared from the first on: ::2 starts with a zero word and 1:: does not, though the
  // last word of ::2 is larger. In the third pair the address decides, as the ports alone would
  // order them the other way.
  struct {
    IPv6Address lower, higher;
  } v6Cases[] = {
      {{"::2", 1}, {"1::", 1}},
      {{"::1", 256}, {"::1", 1}},
      {{"fe80::1", 9}, {"fe80::2", 1}},
  };
  for (const auto& c : v6Cases) {
    EXPECT_TRUE(c.lower < c.higher) << c.lower.getAddressAsString() << ":" << c.lower.getPort();
    EXPECT_FALSE(c.higher < c.lower);
  }
  const IPv4Address a("10.0.0.1", 80), b("10.0.0.1", 80);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  sockaddr_in6 scoped = IPv6Address("fe80::1", 5).getInternalRepresentation();
  scoped.sin6_scope_id = 4;
  IPv6Address withScope;
  withScope.setInternalRepresentation(scoped);
  // The scope takes no part in the order, so two addresses that differ in it alone count as
  // equivalent in an ordered container.
  EXPECT_FALSE(withScope < IPv6Address("fe80::1", 5));
  EXPECT_FALSE(IPv6Address("fe80::1", 5) < withScope);
}
