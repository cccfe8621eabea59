/*
 * Checks the helpers above the socket classes: resolving a host name, connecting to the first
 * address in a list that answers, creating a TCP or UDP socket for a host name, and picking IPv4
 * broadcast addresses. TCP connections stay on the loopback interface. The broadcast choice is
 * tested on hand-built interface lists, which do not depend on the machine. Resolver results and
 * created sockets are raw pointers that the caller owns, so the tests wrap them.
 */
#include "LoopbackHelpers.h"
#include "SimpleSockets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <vector>

using loopback::localPort;
using loopback::Stopwatch;

namespace {

// Owns the addresses of a resolver result.
struct AddressList {
  std::list<IIPAddress*> addresses;
  ~AddressList() {
    for (IIPAddress* address : addresses) delete address;
  }
};

// Synthesised interface entries for the broadcast selection.
struct FakeInterface {
  const char* name;
  unsigned int flags;
  sockaddr_storage address;
  sockaddr_storage broadcast;
  // False gives a null broadcast pointer, which is not the same as a zeroed address.
  bool hasBroadcast;
};

// sockaddr_storage has room for either family; the cast fills the part for this one, and the rest
// stays zero.
sockaddr_storage v4(const char* text) {
  sockaddr_storage storage{};
  storage.ss_family = AF_INET;
  inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&storage)->sin_addr);
  return storage;
}

sockaddr_storage v6(const char* text) {
  sockaddr_storage storage{};
  storage.ss_family = AF_INET6;
  inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&storage)->sin6_addr);
  return storage;
}

// Chains the fakes the way getifaddrs returns its list. The entries point into fakes and to each
// other, so both vectors must keep their size until the collecting is done.
std::vector<std::string> broadcastTexts(std::vector<FakeInterface>& fakes, unsigned short port) {
  std::vector<ifaddrs> entries(fakes.size());
  for (size_t i = 0; i < fakes.size(); ++i) {
    entries[i] = ifaddrs{};
    entries[i].ifa_next = i + 1 < fakes.size() ? &entries[i + 1] : nullptr;
    entries[i].ifa_name = const_cast<char*>(fakes[i].name);
    entries[i].ifa_flags = fakes[i].flags;
    entries[i].ifa_addr = reinterpret_cast<sockaddr*>(&fakes[i].address);
    entries[i].ifa_broadaddr = fakes[i].hasBroadcast ? reinterpret_cast<sockaddr*>(&fakes[i].broadcast) : nullptr;
  }
  std::vector<std::string> texts;
  for (const IPv4Address& address : collectIPv4BroadcastAddresses(entries.empty() ? nullptr : &entries[0], port)) {
    EXPECT_EQ(address.getPort(), port);
    texts.push_back(address.getAddressAsString());
  }
  return texts;
}

}  // namespace

TEST(SimpleSockets, ResolvesNumericAndLocalNames) {
  struct {
    const char* host;
    int version;
    const char* text;
  } cases[] = {{"127.0.0.1", 0, "127.0.0.1"}, {"::1", 1, "::1"}, {"localhost", 0, "127.0.0.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    AddressList found{queryIPAddressesForHostName(c.host, 4000)};
    ASSERT_FALSE(found.addresses.empty());
    for (const IIPAddress* address : found.addresses) EXPECT_EQ(address->getPort(), 4000);
    // Just the first result is compared, as a name may have several addresses; for localhost IPv4
    // has to come first.
    EXPECT_EQ(found.addresses.front()->getIPVersion(), c.version);
    EXPECT_EQ(found.addresses.front()->getAddressAsString(), c.text);
  }
  // An empty name does not resolve (and is not asked of any name server).
  EXPECT_TRUE(AddressList{queryIPAddressesForHostName("", 4000)}.addresses.empty());
}

TEST(SimpleSockets, ConnectsToTheFirstAddressThatAnswers) {
  IPv6TCPSocket listener;
  // Port 0 lets the system pick a free one, which localPort then reads back.
  ASSERT_TRUE(listener.bind(0, false));
  ASSERT_TRUE(listener.listen(2));
  const unsigned short port = localPort(listener.getSocketHandle());

  // A full accept queue leaves further connection attempts unanswered.
  IPv4TCPSocket full;
  ASSERT_TRUE(full.bind(0, false));
  ASSERT_TRUE(full.listen(0));
  const IPv4Address unanswered("127.0.0.1", localPort(full.getSocketHandle()));
  IPv4TCPSocket queued;
  // This connection fills the queue of length 0 and must stay open while the list is tried.
  ASSERT_TRUE(queued.connect(unanswered, 1000));

  AddressList list;
  // One port without a listener, two unanswered, then the IPv6 listener as the one that works.
  list.addresses = {new IPv4Address("127.0.0.1", loopback::freePort(SOCK_STREAM)), unanswered.createNewCopy(),
                    unanswered.createNewCopy(), new IPv6Address("::1", port)};
  const Stopwatch watch;
  // The list still owns its addresses after the call; the socket returned belongs to the caller.
  std::unique_ptr<ISocket> socket(connectSocketForAddressList(list.addresses, 150));
  ASSERT_NE(socket, nullptr);
  // Two waits of 150 ms make 0.3 s, less a little room for timer rounding.
  EXPECT_GE(watch.seconds(), 0.29);  // one time-out for each unanswered entry
  EXPECT_NE(dynamic_cast<IPv6TCPSocket*>(socket.get()), nullptr);
  EXPECT_NE(std::unique_ptr<IPv6TCPSocket>(listener.accept(2000, nullptr)), nullptr);

  // Deleted first, because pop_back drops just the pointer.
  delete list.addresses.back();
  list.addresses.pop_back();
  EXPECT_EQ(connectSocketForAddressList({}, 100), nullptr);
  EXPECT_EQ(connectSocketForAddressList({list.addresses.front()}, 100), nullptr);
}

TEST(SimpleSockets, CreatesSocketsForHostNames) {
  IPv4TCPSocket listener;
  ASSERT_TRUE(listener.bind(0, false));
  ASSERT_TRUE(listener.listen(2));
  std::unique_ptr<ISocket> tcp(createSocketForHostName(true, "localhost", localPort(listener.getSocketHandle()), 1000));
  ASSERT_NE(dynamic_cast<IPv4TCPSocket*>(tcp.get()), nullptr);
  EXPECT_NE(std::unique_ptr<IPv4TCPSocket>(listener.accept(2000, nullptr)), nullptr);

  // The address version picks the socket type. UDP has no connection to make, so nothing need
  // listen on the port; the address becomes the target.
  std::unique_ptr<ISocket> udp6(createSocketForHostName(false, "::1", 5000, 0));
  const IPv6UDPSocket* typed6 = dynamic_cast<IPv6UDPSocket*>(udp6.get());
  ASSERT_NE(typed6, nullptr);
  EXPECT_EQ(typed6->getUDPTarget().getAddressAsString(), "::1");
  EXPECT_EQ(typed6->getUDPTarget().getPort(), 5000);

  std::unique_ptr<ISocket> udp4(createSocketForHostName(false, "127.0.0.1", 5001, 0));
  const IPv4UDPSocket* typed4 = dynamic_cast<IPv4UDPSocket*>(udp4.get());
  ASSERT_NE(typed4, nullptr);
  EXPECT_EQ(typed4->getUDPTarget().getPort(), 5001);
  char buffer[4];
  EXPECT_EQ(udp4->recv(buffer, sizeof(buffer), true), 0);  // neither bound nor used: never waits

  // Without an address the result is null, not a socket lacking a target.
  EXPECT_EQ(createSocketForHostName(false, "", 5000, 0), nullptr);
  EXPECT_EQ(createSocketForHostName(true, "", 5000, 100), nullptr);
}

TEST(SimpleSockets, BroadcastAddressSelection) {
  const unsigned int up = IFF_UP | IFF_BROADCAST;
  // An entry counts if it has the broadcast flag, an IPv4 address and a broadcast address; being
  // up is not asked for. Here eth0 with IPv4 and wlan0 pass.
  std::vector<FakeInterface> interfaces = {
      {"lo", IFF_UP | IFF_LOOPBACK, v4("127.0.0.1"), {}, false},
      {"eth0", up, v4("192.168.1.20"), v4("192.168.1.255"), true},
      {"eth0", up, v6("fd00::2"), v6("fd00::ff"), true},
      {"wlan0", IFF_BROADCAST, v4("10.0.0.7"), v4("10.0.255.255"), true},  // down, still taken
      {"tun0", IFF_UP, v4("10.8.0.1"), v4("10.8.0.255"), true},           // no broadcast flag
      {"odd0", up, v4("172.16.0.1"), {}, false},                          // flag without address
      {"odd1", up, v6("fe80::1"), v4("172.17.255.255"), true},           // address not IPv4
  };
  EXPECT_EQ(broadcastTexts(interfaces, 21429), (std::vector<std::string>{"192.168.1.255", "10.0.255.255"}));
  std::vector<FakeInterface> loopbackOnly = {interfaces[0]};
  // With nothing selected, the general broadcast address stands in, so that callers still get one
  // entry.
  EXPECT_EQ(broadcastTexts(loopbackOnly, 21429), std::vector<std::string>{"255.255.255.255"});
  std::vector<FakeInterface> none;
  EXPECT_EQ(broadcastTexts(none, 1991), std::vector<std::string>{"255.255.255.255"});
}

TEST(SimpleSockets, BroadcastListOfThisMachineIsNeverEmpty) {
  // The real interfaces vary, so just the port and the presence of an entry can be checked.
  const std::list<IPv4Address> found = queryIPv4BroadcastAdresses(21429);
  ASSERT_FALSE(found.empty());
  for (const IPv4Address& address : found) EXPECT_EQ(address.getPort(), 21429);
}
