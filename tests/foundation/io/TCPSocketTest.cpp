/*
 * Runs TCP sockets against each other over loopback on a single thread, so a test plays client and
 * server in turn. Connection sets up a listener, a client and the accepted server socket;
 * exchangeBothWays is written once and runs for IPv4 and IPv6 through the V4 and V6 types. The
 * other tests cover closed peers, refused and unanswered connects, and restoring a socket, where
 * one failed restore bars the next. Connect and accept take their time limits in milliseconds, the
 * receive timeout is in microseconds.
 */
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "LoopbackHelpers.h"
#include "SimpleSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using loopback::localPort;
using loopback::Stopwatch;
using loopback::TWO_SECONDS_US;

namespace {

// The text serves both to connect and as the expected text of the accepted peer, so it must be
// spelled exactly as getAddressAsString() writes it.
struct V4 {
  using Socket = IPv4TCPSocket;
  using Address = IPv4Address;
  static constexpr const char* loopbackText = "127.0.0.1";
};
struct V6 {
  using Socket = IPv6TCPSocket;
  using Address = IPv6Address;
  static constexpr const char* loopbackText = "::1";
};

// A listener on an ephemeral loopback port with one accepted client connection.
template <class Family>
struct Connection {
  typename Family::Socket listener;
  typename Family::Socket client;
  std::unique_ptr<typename Family::Socket> server;
  typename Family::Address peer;

  // A failed ASSERT_ returns from the enclosing function without a value, so this setup has to be
  // a void method and cannot be the constructor.
  void open() {
    ASSERT_TRUE(listener.bind(0, false));
    ASSERT_TRUE(listener.listen(4));
    // Connecting before accepting works on one thread because the system completes the handshake
    // for a listening socket and queues the connection until accept takes it.
    ASSERT_TRUE(client.connect(address(), 2000));
    server.reset(listener.accept(2000, &peer));
    ASSERT_NE(server, nullptr);
    server->setBlockingReceiveTimeout(TWO_SECONDS_US);
    client.setBlockingReceiveTimeout(TWO_SECONDS_US);
  }
  // Valid only after bind, since the port is picked by the system and read back from the
  // listener's handle.
  typename Family::Address address() const {
    return typename Family::Address(Family::loopbackText, localPort(listener.getSocketHandle()));
  }
};

// Takes at most 64 bytes from one recv; a result of 0 or below becomes an empty string, so the
// callers cannot tell an error from missing data.
std::string receive(ISocket& socket, bool blocking = true) {
  char buffer[64];
  const int count = socket.recv(buffer, sizeof(buffer), blocking);
  return std::string(buffer, count > 0 ? static_cast<size_t>(count) : 0);
}

template <class Family>
void exchangeBothWays() {
  Connection<Family> c;
  c.open();
  EXPECT_EQ(c.peer.getAddressAsString(), Family::loopbackText);
  EXPECT_EQ(c.peer.getPort(), localPort(c.client.getSocketHandle()));
  ASSERT_TRUE(c.client.send("hello", 5));
  EXPECT_EQ(receive(*c.server), "hello");
  ASSERT_TRUE(c.server->send("world!", 6));
  // Sent bytes reach the other end a moment later, and the receive below does not block, so all 6
  // bytes must have arrived first.
  EXPECT_TRUE(boundedwait::waitUntil([&] { return c.client.getAvailableBytes() >= 6; }));
  EXPECT_EQ(c.client.getAvailableBytes(), 6);
  EXPECT_EQ(receive(c.client, false), "world!");
  EXPECT_EQ(receive(c.client, false), "");
}

// A loopback listener whose accept queue is full: further connection attempts go unanswered.
struct SaturatedListener {
  IPv4TCPSocket listener;
  IPv4TCPSocket queued;
  IPv4Address address;

  void open() {
    ASSERT_TRUE(listener.bind(0, false));
    // On Linux a backlog of 0 still lets one connection wait. The queued client takes that place
    // and is never accepted, so the queue stays full.
    ASSERT_TRUE(listener.listen(0));
    address = IPv4Address("127.0.0.1", localPort(listener.getSocketHandle()));
    ASSERT_TRUE(queued.connect(address, 1000));
  }
};

// The port was free a moment ago and nobody listens on it, so the system answers a connect with a
// refusal instead of silence.
IPv4Address refusedAddress() { return IPv4Address("127.0.0.1", loopback::freePort(SOCK_STREAM)); }

}  // namespace

TEST(TCPSocket, ExchangeOverIPv4) { exchangeBothWays<V4>(); }

TEST(TCPSocket, ExchangeOverIPv6) { exchangeBothWays<V6>(); }

TEST(TCPSocket, IPv6ListenerAcceptsIPv4Clients) {
  IPv6TCPSocket listener;
  ASSERT_TRUE(listener.bind(0, false));
  ASSERT_TRUE(listener.listen(1));
  IPv4TCPSocket client;
  ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", localPort(listener.getSocketHandle())), 2000));
  IPv6Address peer;
  std::unique_ptr<IPv6TCPSocket> server(listener.accept(2000, &peer));
  ASSERT_NE(server, nullptr);
  // An IPv4 client shows up on an IPv6 listener under its IPv4-mapped address.
  EXPECT_EQ(peer.getAddressAsString(), "::ffff:127.0.0.1");
}

TEST(TCPSocket, AcceptWithoutPendingConnectionReturnsAtOnce) {
  IPv4TCPSocket listener;
  ASSERT_TRUE(listener.bind(0, false));
  ASSERT_TRUE(listener.listen(1));
  const Stopwatch watch;
  EXPECT_EQ(listener.accept(0, nullptr), nullptr);
  EXPECT_LT(watch.seconds(), 0.5);
  const Stopwatch waited;
  EXPECT_EQ(listener.accept(50, nullptr), nullptr);
  // The lower bound is a little under the 50 ms asked for, which leaves room for timer rounding.
  EXPECT_GE(waited.seconds(), 0.04);
}

// A closed peer and an empty link both read as 0, blocking or not, and say nothing.
TEST(TCPSocket, ClosedPeerReadsAsNoData) {
  Connection<V4> c;
  c.open();
  ASSERT_TRUE(c.server->send("last", 4));
  // The 4 bytes were sent before the close, so the client still gets them and sees the end of the
  // stream only afterwards.
  c.server.reset();
  DiagnosticsCapture captured;
  EXPECT_EQ(receive(c.client), "last");
  char buffer[8];
  for (bool blocking : {false, true}) EXPECT_EQ(c.client.recv(buffer, sizeof(buffer), blocking), 0);
  EXPECT_EQ(captured.take(), "");
}

// Sending to a closed peer must not raise SIGPIPE (which would end this test program); once the
// system reports the connection as broken, send reports and fails.
TEST(TCPSocket, SendingToClosedPeerFailsWithoutSignal) {
  Connection<V4> c;
  c.open();
  c.server.reset();
  DiagnosticsCapture captured;
  bool sent = true;
  // The first send after the close can still succeed, because the system merely queues the bytes;
  // the peer's reset makes a later one fail. The pauses of 1 ms give that reset time to arrive,
  // for up to 200 attempts.
  for (int attempt = 0; attempt < 200 && sent; ++attempt) {
    sent = c.client.send("data", 4);
    if (sent) usleep(1000);
  }
  const std::string output = captured.take();
  EXPECT_FALSE(sent);
  EXPECT_EQ(output.rfind("errno: ", 0), 0u) << output;
  EXPECT_NE(output.find("socket error: "), std::string::npos);
}

TEST(TCPSocket, RefusedConnectFailsAtOnceAndStaysBlocking) {
  IPv4TCPSocket socket;
  const Stopwatch watch;
  EXPECT_FALSE(socket.connect(refusedAddress(), 5000));
  // Well under the limit of 5000 ms, so the refusal itself ended the connect, not the timeout.
  EXPECT_LT(watch.seconds(), 1.0);
  EXPECT_TRUE(loopback::isBlocking(socket.getSocketHandle()));
}

TEST(TCPSocket, UnansweredConnectTimesOut) {
  SaturatedListener saturated;
  saturated.open();
  IPv4TCPSocket socket;
  const Stopwatch watch;
  EXPECT_FALSE(socket.connect(saturated.address, 200));
  EXPECT_GE(watch.seconds(), 0.19);
  EXPECT_LT(watch.seconds(), 2.0);
  EXPECT_TRUE(loopback::isBlocking(socket.getSocketHandle()));
}

TEST(TCPSocket, RestoreReconnectsWithTheReceiveBuffer) {
  Connection<V4> c;
  c.open();
  ASSERT_TRUE(c.client.setReceiveBufferSize(102400));
  // Linux reports a different size from the one requested, so the value to compare with after the
  // restore is read back from the handle rather than taken as 102400.
  const int wanted = loopback::intOption(c.client.getSocketHandle(), SO_RCVBUF);
  ASSERT_TRUE(c.client.setSendBufferSize(8192));
  ASSERT_TRUE(c.client.setReceiveBufferSize(102400));

  ASSERT_TRUE(c.client.tryRestoreOnce());
  // The restored client arrives as a new connection in the listener's queue; the socket in
  // c.server belongs to the old one.
  std::unique_ptr<IPv4TCPSocket> second(c.listener.accept(2000, nullptr));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(loopback::intOption(c.client.getSocketHandle(), SO_RCVBUF), wanted);
  ASSERT_TRUE(c.client.send("back", 4));
  second->setBlockingReceiveTimeout(TWO_SECONDS_US);
  EXPECT_EQ(receive(*second), "back");
}

TEST(TCPSocket, RestoreKeepsTheListenerPort) {
  const unsigned short port = loopback::freePort(SOCK_STREAM);
  IPv6TCPSocket listener;
  ASSERT_TRUE(listener.bind(port, true));
  ASSERT_TRUE(listener.listen(2));
  ASSERT_TRUE(listener.tryRestoreOnce());
  EXPECT_EQ(localPort(listener.getSocketHandle()), port);
  IPv4TCPSocket client;
  // The port number alone would only prove the bind; a client getting through shows that the
  // restored socket listens again too.
  ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", port), 1000));
  EXPECT_NE(std::unique_ptr<IPv6TCPSocket>(listener.accept(2000, nullptr)), nullptr);
}

// Without a connection the receive restores (to a fresh handle) and then reports the failure.
TEST(TCPSocket, ReceiveWithoutConnectionIsReported) {
  IPv4TCPSocket unconnected;
  char buffer[8];
  DiagnosticsCapture captured;
  EXPECT_EQ(unconnected.recv(buffer, sizeof(buffer)), 0);
  const std::string output = captured.take();
  EXPECT_NE(output.find("errno: 107\nsocket error: Transport endpoint is not connected\n"), std::string::npos)
      << output;
  // The restore made during the receive succeeded, so a further one is still allowed, unlike after
  // a failed restore.
  EXPECT_TRUE(unconnected.tryRestoreOnce());
}

TEST(TCPSocket, FailedRestoreStopsLaterAttempts) {
  const unsigned short port = loopback::freePort(SOCK_STREAM);
  const IPv4Address address("127.0.0.1", port);
  IPv4TCPSocket client;
  {
    // This listener lives only in the inner block, so its port is closed again before the restore
    // below.
    IPv4TCPSocket listener;
    ASSERT_TRUE(listener.bind(port, false));
    ASSERT_TRUE(listener.listen(2));
    ASSERT_TRUE(client.connect(address, 1000));
  }
  EXPECT_FALSE(client.tryRestoreOnce());  // nobody listens: the reconnection is refused

  // Now a reconnection could succeed, so the second false must come from the remembered failure;
  // the empty accept queue confirms that no attempt was made.
  IPv4TCPSocket listener;
  ASSERT_TRUE(listener.bind(port, false));
  ASSERT_TRUE(listener.listen(2));
  EXPECT_FALSE(client.tryRestoreOnce());
  EXPECT_EQ(listener.accept(100, nullptr), nullptr);  // not even tried
}

// With no handle to be had, restore cannot re-create the socket and must not claim it did. (The
// sanitizer runtimes need handles of their own for some checks, so little runs under the limit.)
TEST(TCPSocket, RestoreWithoutANewHandleFails) {
  DiagnosticsCapture captured;
  IPv4TCPSocket socket;  // the lowest free handle: every handle below it is in use
  {
    // With handle 5, for example, a limit of 5 leaves only 0 to 4, all in use, so even the number
    // the socket gives up cannot be handed out again.
    const loopback::HandleLimit limit(socket.getSocketHandle());
    EXPECT_FALSE(socket.tryRestoreOnce());
  }
  captured.take();
  EXPECT_EQ(socket.getSocketHandle(), -1);
  // The limit ended with the block above, so handles are available again and the refusal comes
  // from the earlier failure.
  EXPECT_FALSE(socket.tryRestoreOnce());  // not tried again
  EXPECT_EQ(socket.getSocketHandle(), -1);
}
