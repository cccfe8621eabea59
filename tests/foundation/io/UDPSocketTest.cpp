/*
 * Exchanges datagrams between UDP sockets over loopback and checks what each receiver records
 * about the sender. A receiver is bound to a port first, the sender is aimed at it with
 * setUDPTarget, and the reply goes to the address of the last datagram received. Further tests
 * cover datagrams that are cut or empty, restoring a bound socket, sharing a port, and which
 * failures are reported or stay quiet. Where a datagram is awaited, a receive timeout of two
 * seconds is set beforehand.
 */
#include "DiagnosticsCapture.h"
#include "LoopbackHelpers.h"
#include "SimpleSockets.h"

#include <gtest/gtest.h>

#include <string>

using loopback::localPort;
using loopback::TWO_SECONDS_US;

namespace {

// A socket bound to an ephemeral port whose blocking receives give up after two seconds.
template <class Socket>
void bindForTest(Socket& socket) {
  ASSERT_TRUE(socket.bind(0, false));
  socket.setBlockingReceiveTimeout(TWO_SECONDS_US);
}

// Makes one blocking receive of at most size bytes and trims the string to what came; an empty
// datagram, a timeout and an error all give an empty string.
std::string receiveDatagram(ISocket& socket, unsigned int size = 64) {
  std::string buffer(size, '\0');
  const int count = socket.recv(&buffer[0], size, true);
  return buffer.substr(0, count > 0 ? static_cast<size_t>(count) : 0);
}

}  // namespace

TEST(UDPSocket, InactiveSocketsNeverWait) {
  IPv4UDPSocket v4;
  IPv6UDPSocket v6;
  char buffer[16];
  DiagnosticsCapture captured;
  const loopback::Stopwatch watch;
  // Neither socket has been bound or has sent anything, so no datagram could reach it; even a
  // receive that asks to block must return 0 at once.
  EXPECT_EQ(v4.recv(buffer, sizeof(buffer), true), 0);
  EXPECT_EQ(v6.recv(buffer, sizeof(buffer), true), 0);
  EXPECT_EQ(v4.recv(buffer, sizeof(buffer)), 0);
  EXPECT_LT(watch.seconds(), 0.5);
  EXPECT_EQ(captured.take(), "");
}

TEST(UDPSocket, UnboundSenderReceivesTheReply) {
  IPv4UDPSocket server;
  bindForTest(server);
  const unsigned short serverPort = localPort(server.getSocketHandle());

  IPv4UDPSocket client;
  client.setBlockingReceiveTimeout(TWO_SECONDS_US);
  client.setUDPTarget(IPv4Address("127.0.0.1", serverPort));
  // The client is never bound. Its first send makes the system assign it a local port, which is
  // where the reply can reach it.
  ASSERT_TRUE(client.send("ping", 4));
  EXPECT_EQ(receiveDatagram(server), "ping");
  EXPECT_EQ(server.getLastDatagramAddress().getAddressAsString(), "127.0.0.1");
  EXPECT_EQ(server.getLastDatagramAddress().getPort(), localPort(client.getSocketHandle()));

  // Aims the server at whoever sent the last datagram, so this must follow a receive.
  server.setUDPTarget(server.getLastDatagramAddress());
  ASSERT_TRUE(server.send("pong", 4));
  EXPECT_EQ(receiveDatagram(client), "pong");
  EXPECT_EQ(client.getLastDatagramAddress().getPort(), serverPort);
  // Receiving records the sender separately and leaves the target as it was set.
  EXPECT_EQ(client.getUDPTarget().getPort(), serverPort);
}

TEST(UDPSocket, OversizedDatagramIsCutToTheBuffer) {
  IPv4UDPSocket server;
  bindForTest(server);
  IPv4UDPSocket client;
  client.setUDPTarget(IPv4Address("127.0.0.1", localPort(server.getSocketHandle())));
  ASSERT_TRUE(client.send(std::string(100, 'x').c_str(), 100));
  ASSERT_TRUE(client.send("next", 4));
  // Of the 100 bytes sent, the first 10 fill the buffer.
  EXPECT_EQ(receiveDatagram(server, 10), std::string(10, 'x'));
  // The rest of the long datagram is gone; the following one arrives whole.
  EXPECT_EQ(receiveDatagram(server), "next");
  char buffer[8];
  // Both datagrams are used up: the 90 bytes cut off do not turn up as one of their own.
  EXPECT_EQ(server.recv(buffer, sizeof(buffer)), 0);
}

TEST(UDPSocket, IPv6SocketTakesIPv4Senders) {
  IPv6UDPSocket server;
  bindForTest(server);
  const unsigned short port = localPort(server.getSocketHandle());

  IPv4UDPSocket v4Client;
  v4Client.setUDPTarget(IPv4Address("127.0.0.1", port));
  ASSERT_TRUE(v4Client.send("four", 4));
  EXPECT_EQ(receiveDatagram(server), "four");
  // The IPv6 socket sees an IPv4 sender under its IPv4-mapped address, while the port is the
  // sender's own.
  EXPECT_EQ(server.getLastDatagramAddress().getAddressAsString(), "::ffff:127.0.0.1");
  EXPECT_EQ(server.getLastDatagramAddress().getPort(), localPort(v4Client.getSocketHandle()));

  IPv6UDPSocket v6Client;
  v6Client.setUDPTarget(IPv6Address("::1", port));
  ASSERT_TRUE(v6Client.send("six", 3));
  EXPECT_EQ(receiveDatagram(server), "six");
  EXPECT_EQ(server.getLastDatagramAddress().getAddressAsString(), "::1");
}

// The IPv4 socket records the sender of an empty datagram, the IPv6 socket keeps the previous one.
TEST(UDPSocket, EmptyDatagramSenders) {
  IPv4UDPSocket v4Server;
  IPv6UDPSocket v6Server;
  bindForTest(v4Server);
  bindForTest(v6Server);
  IPv4UDPSocket withByte, empty;
  const std::pair<IPv4UDPSocket*, std::string> senders[] = {{&withByte, "a"}, {&empty, ""}};
  // The outer loop runs over the senders, so each server has the one-byte datagram queued ahead of
  // the empty one, the order in which the receives below expect them.
  for (const auto& sender : senders) {
    for (ISocket* server : {static_cast<ISocket*>(&v4Server), static_cast<ISocket*>(&v6Server)}) {
      sender.first->setUDPTarget(IPv4Address("127.0.0.1", localPort(server->getSocketHandle())));
      ASSERT_TRUE(sender.first->send(sender.second.data(), static_cast<unsigned int>(sender.second.size())));
    }
  }
  char buffer[4];
  for (ISocket* server : {static_cast<ISocket*>(&v4Server), static_cast<ISocket*>(&v6Server)}) {
    EXPECT_EQ(server->recv(buffer, sizeof(buffer), true), 1);
    // The result 0 stands for the empty datagram here, so the return value alone does not tell it
    // from having received nothing.
    EXPECT_EQ(server->recv(buffer, sizeof(buffer), true), 0);
  }
  // Both servers read the same two datagrams: the IPv4 one ends with the port of the second
  // sender, the IPv6 one still with that of the first.
  EXPECT_EQ(v4Server.getLastDatagramAddress().getPort(), localPort(empty.getSocketHandle()));
  EXPECT_EQ(v6Server.getLastDatagramAddress().getPort(), localPort(withByte.getSocketHandle()));
}

TEST(UDPSocket, RestoreRebindsWithTheReceiveBuffer) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  IPv4UDPSocket server;
  ASSERT_TRUE(server.bind(port, true));
  ASSERT_TRUE(server.setReceiveBufferSize(102400));
  // Linux reports a different size from the one requested, so the restored handle is compared with
  // what the system made of 102400.
  const int wanted = loopback::intOption(server.getSocketHandle(), SO_RCVBUF);
  // Setting the send size afterwards must not displace the receive size that the restore applies
  // again.
  ASSERT_TRUE(server.setSendBufferSize(4096));

  ASSERT_TRUE(server.tryRestoreOnce());
  EXPECT_EQ(localPort(server.getSocketHandle()), port);
  EXPECT_EQ(loopback::intOption(server.getSocketHandle(), SO_RCVBUF), wanted);
  // Socket options belong to the handle, and a new one starts without broadcast permission, so the
  // restore has to set it anew.
  EXPECT_EQ(loopback::intOption(server.getSocketHandle(), SO_BROADCAST), 1);

  server.setBlockingReceiveTimeout(TWO_SECONDS_US);
  IPv4UDPSocket client;
  client.setUDPTarget(IPv4Address("127.0.0.1", port));
  ASSERT_TRUE(client.send("again", 5));
  EXPECT_EQ(receiveDatagram(server), "again");
}

TEST(UDPSocket, InvalidMulticastGroupsAreRefusedQuietly) {
  IPv4UDPSocket socket;
  DiagnosticsCapture captured;
  EXPECT_FALSE(socket.joinMulticastGroup("255.255.255.255"));
  EXPECT_FALSE(socket.joinMulticastGroup("not a group"));
  EXPECT_EQ(captured.take(), "");
}

// A handle closed behind the socket's back is a fault worth seeing; an ordinary close says nothing.
TEST(UDPSocket, DestructionReportsAFailedClose) {
  DiagnosticsCapture captured;
  { IPv4UDPSocket ordinary; }
  IPv6UDPSocket* broken = new IPv6UDPSocket();
  // Closes the handle directly, so the close in the destructor finds it invalid and fails with
  // errno 9.
  close(broken->getSocketHandle());
  delete broken;
  const std::string output = captured.take();
  // The output has to begin with this report, which also shows that the ordinary socket destroyed
  // before it printed nothing.
  EXPECT_EQ(output.rfind("errno: 9\nsocket error: Bad file descriptor\n", 0), 0u) << output;
}

// A port one receiver holds is refused to a second one unless both share it; a refusal keeps the
// first one's datagrams with the first one.
TEST(UDPSocket, APortIsSharedOnlyWhenBothReceiversAskForIt) {
  // The second bind succeeds only in the last case; one willing side, whichever it is, does not
  // suffice.
  const struct {
    bool firstShares, secondShares, secondBinds;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstShares) + " " + std::to_string(c.secondShares));
    const unsigned short port = loopback::freePort(SOCK_DGRAM);
    IPv4UDPSocket first;
    ASSERT_TRUE(first.bind(port, c.firstShares));
    IPv4UDPSocket second;
    EXPECT_EQ(second.bind(port, c.secondShares), c.secondBinds);
    // The delivery check needs a single holder of the port; with two sharing it, the datagram need
    // not go to the first.
    if (c.secondBinds) continue;
    first.setBlockingReceiveTimeout(TWO_SECONDS_US);
    IPv4UDPSocket sender;
    sender.setUDPTarget(IPv4Address("127.0.0.1", port));
    ASSERT_TRUE(sender.send("mine", 4));
    EXPECT_EQ(receiveDatagram(first), "mine");
  }
}
