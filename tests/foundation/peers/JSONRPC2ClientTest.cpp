#include "DiagnosticsCapture.h"
#include "ClientWithRawPeer.h"
#include "IMetaProtocolHandler.h"
#include "IPv4TCPSocket.h"
#include "IRPCValue.h"
#include "JSONRPCMessages.h"
#include "LambdaCallReceiver.h"
#include "LoopbackHelpers.h"
#include "ManualClock.h"
#include "RecordingCaller.h"
#include "ThreadStates.h"
#include "ZSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace {

class Negotiator : public IMetaProtocolHandler {
 public:
  explicit Negotiator(bool compress) : compress(compress) {}
  bool tryNegotiate(ICommunicationEndpoint*) override { return true; }
  bool useCompression() const override { return compress; }

 private:
  bool compress;
};

// Adds its integer parameters; remembers through which peer it was called.
class Adder : public IRemoteProcedureCallReceiver {
 public:
  void OnSetRPC(IRPC* r) override { rpc = r; }
  IRPCValue* callProcedure(const std::string&, const std::vector<IRPCValue*>& params) override {
    long sum = 0;
    for (IRPCValue* p : params) sum += static_cast<IntegerValue*>(p)->value;
    return new IntegerValue(sum);
  }
  IRPC* rpc = nullptr;
};

const std::string pingAnswerText = "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": 0}";

}  // namespace

class TwoPeers : public ::testing::TestWithParam<bool> {};

TEST_P(TwoPeers, CallEachOtherOverLoopback) {
  const bool compress = GetParam();
  rpctest::Listener listener;
  Negotiator negotiator(compress);
  JSONRPC2Client client(true, true), server(false, false);
  ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", listener.port), 1000, 4000, 2000, &negotiator));
  const int accepted = listener.accept();
  ASSERT_GE(accepted, 0);
  ICommunicationEndpoint* endpoint = new IPv4TCPSocket(accepted);
  if (compress) endpoint = new ZSocket(endpoint, 1048576, 1048576, 9, true);
  ASSERT_TRUE(server.useSocket(endpoint, 4000, 1000));

  Adder serverAdder, clientAdder;
  server.registerCallReceiver("add", &serverAdder);
  client.registerCallReceiver("add", &clientAdder);
  RecordingCaller clientCaller, serverCaller;
  auto pumpBoth = [&](const std::function<bool()>& done) {
    return rpctest::pumpUntil(client, [&] {
      server.update();
      return done();
    });
  };
  ASSERT_TRUE(pumpBoth([&] { return client.getState() == 2 && server.getState() == 2; }));

  const std::string big(300000, 'b');  // many receives, and more than one compression buffer pass
  EXPECT_TRUE(client.callRemoteProcedure("add", {new IntegerValue(2), new IntegerValue(3)}, &clientCaller, 1, true));
  EXPECT_TRUE(client.callRemoteProcedure("nope", {new StringValue(big)}, &clientCaller, 2, true));
  EXPECT_TRUE(server.callRemoteProcedure("add", {new IntegerValue(-7)}, &serverCaller, 3, true));
  ASSERT_TRUE(pumpBoth([&] { return clientCaller.answers.size() == 2 && serverCaller.answers.size() == 1; }));

  EXPECT_EQ(clientCaller.answers[0], "result 1 5");
  EXPECT_EQ(clientCaller.answers[1], "error 2 -32601 Method not found \"nope\"");
  EXPECT_EQ(serverCaller.answers, std::vector<std::string>{"result 3 -7"});
  EXPECT_EQ(serverAdder.rpc, &server);
  EXPECT_EQ(clientAdder.rpc, &client);
}

INSTANTIATE_TEST_SUITE_P(Stream, TwoPeers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Compressed" : "Plain"; });

// A connection with nothing to send or receive sleeps on its socket until the silence limit (a
// minute here) is due, not on a shorter timer.
TEST_F(ClientWithRawPeer, AnIdleConnectionSleepsOnItsSocket) {
  ASSERT_TRUE(threadstates::waitUntilAsleep(network));
  EXPECT_GT(threadstates::waitLimitMsOf(network), 50000);
}

// A peer that ends its side of the stream leaves the socket readable for good. What it sent before
// is still answered; then the connection sleeps as an idle one does until the silence ends it, and
// what it is given to send still goes out.
TEST_F(ClientWithRawPeer, APeerThatEndedItsSideLeavesTheConnectionAsleep) {
  peer->send(jsonPingRequest);
  ASSERT_EQ(shutdown(peer->socketHandle(), SHUT_WR), 0);
  EXPECT_EQ(peer->read(pingAnswerText.size()), pingAnswerText);
  ASSERT_TRUE(threadstates::waitUntilAsleep(network));
  EXPECT_GT(threadstates::waitLimitMsOf(network), 50000);
  ASSERT_TRUE(client.callRemoteProcedure("note", {}, nullptr, 0, true));
  client.update();
  const std::string note = "{\"jsonrpc\": \"2.0\", \"method\": \"note\", \"params\": []}\n";
  EXPECT_EQ(peer->read(note.size()), note);
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_CONNECTED);
}

TEST_F(ClientWithRawPeer, WritesExactTextsOnlyAfterUpdate) {
  RecordingCaller caller;
  ASSERT_TRUE(client.callRemoteProcedure("sum", {new IntegerValue(1), new StringValue("x")}, &caller, 0, true));
  ASSERT_TRUE(client.callRemoteProcedure("note", {}, nullptr, 0, true));
  // Still in the main thread's queue.
  ASSERT_TRUE(waitForAWholePass());
  EXPECT_EQ(peer->readNow(), "");
  const std::string expected =
      "{\"jsonrpc\": \"2.0\", \"method\": \"sum\", \"params\": [1,\"x\"], \"id\": 2}\n"
      "{\"jsonrpc\": \"2.0\", \"method\": \"note\", \"params\": []}\n";
  client.update();
  EXPECT_EQ(peer->read(expected.size()), expected);
}

TEST_F(ClientWithRawPeer, AnswersPingsOnTheNetworkThread) {
  LambdaCallReceiver neverCalled([](const std::string&, const std::vector<IRPCValue*>&) -> IRPCValue* {
    ADD_FAILURE() << "a ping with id 0 reached the main thread";
    return nullptr;
  });
  client.registerCallReceiver("rc:ping", &neverCalled);
  // No update runs while the peer waits: the network thread answers on its own.
  peer->send(jsonPingRequest);
  EXPECT_EQ(peer->read(pingAnswerText.size()), pingAnswerText);
  client.update();
  client.unregisterCallReceiver("rc:ping", nullptr);

  const std::string withId5 = "{\"jsonrpc\": \"2.0\", \"method\": \"rc:ping\", \"params\": [], \"id\": 5}";
  const std::string notFound =
      "{\"jsonrpc\": \"2.0\", \"error\": {\"code\":-32601, \"message\": \"Method not found\", \"data\": \"rc:ping\"}, "
      "\"id\": 5}";
  EXPECT_EQ(exchange(withId5, notFound.size()), notFound);
}

TEST_F(ClientWithRawPeer, RecoversFromUnbalancedInput) {
  DiagnosticsCapture captured;
  EXPECT_EQ(exchange("{]} garbage [{] " + jsonPingRequest, pingAnswerText.size()), pingAnswerText);
  EXPECT_EQ(captured.take(), "Error while parsing JSON.\nError while parsing JSON.\n");
}

TEST_F(ClientWithRawPeer, WaitingCallsFailWhenTheConnectionEnds) {
  RecordingCaller caller;
  client.callRemoteProcedure("slow", {}, &caller, 4, true);
  client.update();
  peer->read(60);
  DiagnosticsCapture captured;
  client.disconnect();
  EXPECT_EQ(captured.take(), "JSONRPC2Client Thread exiting...\n");
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_IDLE);
  EXPECT_EQ(caller.answers, std::vector<std::string>{"error 4 -32603 Connection closed. -"});
}

namespace {

// A link whose answer to the first request arrives while the client disconnects: once the main
// thread, inside disconnect, has asked the network thread to end and sleeps waiting for it.
class LateAnswer : public ICommunicationEndpoint {
 public:
  int recv(char* buffer, unsigned size) override {
    if (!requested || !disconnecting || answered) return 0;
    answered = true;
    threadstates::waitUntilAsleep(mainThread);
    const std::string answer = "{\"jsonrpc\": \"2.0\", \"result\": 42, \"id\": 2}";
    return static_cast<int>(answer.copy(buffer, size));
  }
  bool send(const char*, unsigned) override {
    requested = true;
    return true;
  }

  std::atomic<bool> requested{false};
  std::atomic<bool> disconnecting{false};

 private:
  // Made by the test on the main thread.
  const pid_t mainThread = threadstates::currentThreadId();
  bool answered = false;
};

}  // namespace

TEST(JSONRPC2Client, AnswerThatArrivesWhileDisconnectingIsStillDelivered) {
  JSONRPC2Client client(true, true);
  RecordingCaller caller;
  auto* link = new LateAnswer();
  DiagnosticsCapture captured;
  ASSERT_TRUE(client.useSocket(link, 60000, UINT_MAX));
  client.callRemoteProcedure("q", {}, &caller, 1, true);
  client.update();
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return link->requested.load(); }));
  link->disconnecting = true;
  client.disconnect();
  captured.take();
  EXPECT_EQ(caller.answers, std::vector<std::string>{"result 1 42"});
}

namespace {

// A peer that never pauses: every receive returns the next numbered notification until all are out.
class Flood : public ICommunicationEndpoint {
 public:
  explicit Flood(int total) : total(total) {}
  int recv(char* buffer, unsigned size) override {
    if (sent == total) return 0;
    const std::string text = "{\"jsonrpc\": \"2.0\", \"method\": \"tick\", \"params\": [" + std::to_string(sent++) + "]}";
    return static_cast<int>(text.copy(buffer, size));
  }
  bool send(const char*, unsigned) override { return true; }

 private:
  int total;
  int sent = 0;
};

}  // namespace

TEST(JSONRPC2Client, APeerThatNeverPausesLosesNothing) {
  const int total = 1000;  // several passes' worth of reads
  std::vector<long> ticks;
  LambdaCallReceiver recorder([&](const std::string&, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    ticks.push_back(static_cast<IntegerValue*>(params[0])->value);
    return nullptr;
  });
  JSONRPC2Client client(true, true);
  client.registerCallReceiver("tick", &recorder);
  DiagnosticsCapture captured;
  ASSERT_TRUE(client.useSocket(new Flood(total), 60000, UINT_MAX));
  EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return ticks.size() >= total; }));
  client.disconnect();
  captured.take();
  std::vector<long> expected(total);
  for (int i = 0; i < total; ++i) expected[i] = i;
  EXPECT_EQ(ticks, expected);
}

namespace {

// A link whose peer sends fixed bytes, at once or only once it has been sent a text, and then
// reports `after` on every receive (-1 ends the connection). Tells when the client deletes it.
class ScriptedLink : public ICommunicationEndpoint {
 public:
  ScriptedLink(std::string reply, bool waitForRequest, int after, std::atomic<bool>* deleted = nullptr)
      : reply(std::move(reply)), waitForRequest(waitForRequest), after(after), deleted(deleted) {}
  ~ScriptedLink() override {
    if (deleted) *deleted = true;
  }
  int recv(char* buffer, unsigned size) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (waitForRequest && received.empty()) return 0;
    if (replied) return after;
    replied = true;
    return static_cast<int>(reply.copy(buffer, size));
  }
  bool send(const char* data, unsigned size) override {
    std::lock_guard<std::mutex> lock(mutex);
    received.append(data, size);
    return true;
  }
  std::string sentToPeer() {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
  }

 private:
  std::mutex mutex;
  std::string reply;
  bool waitForRequest;
  int after;
  std::atomic<bool>* deleted;
  bool replied = false;
  std::string received;
};

}  // namespace

TEST(JSONRPC2Client, ConnectionMadeFromACallbackKeepsItsCalls) {
  JSONRPC2Client client(true, true);
  LambdaCallReceiver counter([](const std::string&, const std::vector<IRPCValue*>&) -> IRPCValue* { return nullptr; });
  client.registerCallReceiver("count", &counter);
  RecordingCaller answered, waiting, next;
  std::atomic<bool> oldLinkDeleted{false};
  // The old peer calls us, answers our first call and is gone, all before the next update.
  DiagnosticsCapture captured;
  const std::set<pid_t> before = threadstates::threadIds();
  ASSERT_TRUE(client.useSocket(new ScriptedLink("{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": 9}"
                                                "{\"jsonrpc\": \"2.0\", \"result\": 1, \"id\": 2}",
                                                false, -1, &oldLinkDeleted),
                               60000, UINT_MAX));
  client.callRemoteProcedure("a", {}, &answered, 1, true);
  client.callRemoteProcedure("b", {}, &waiting, 2, true);
  // The network thread's last act follows the deletion of the link (none is left when it has
  // already ended).
  ASSERT_TRUE(threadstates::waitUntilGone(threadstates::startedSince(before)));
  EXPECT_TRUE(oldLinkDeleted);

  // The answer's callback connects anew and calls at once.
  auto* newLink = new ScriptedLink("{\"jsonrpc\": \"2.0\", \"result\": 3, \"id\": 3}", true, 0);
  answered.onAnswer = [&] {
    ASSERT_TRUE(client.useSocket(newLink, 60000, UINT_MAX));
    client.callRemoteProcedure("c", {}, &next, 5, true);
  };
  client.update();
  const std::vector<std::string> waitingTold = waiting.answers;
  const bool nextToldEarly = !next.answers.empty();
  // Only the new call reaches the new peer (not the answer meant for the old one), and its answer
  // comes back.
  const bool nextAnswered = rpctest::pumpUntil(client, [&] { return !next.answers.empty(); });
  const std::string sentToNewPeer = newLink->sentToPeer();
  client.disconnect();
  EXPECT_EQ(captured.take(),
            "Socket error.\nJSONRPC2Client Thread exiting...\nJSONRPC2Client Thread exiting...\n");

  EXPECT_EQ(answered.answers, std::vector<std::string>{"result 1 1"});
  EXPECT_EQ(waitingTold, std::vector<std::string>{"error 2 -32603 Connection closed. -"});
  EXPECT_FALSE(nextToldEarly);
  EXPECT_TRUE(nextAnswered);
  EXPECT_EQ(sentToNewPeer, "{\"jsonrpc\": \"2.0\", \"method\": \"c\", \"params\": [], \"id\": 3}\n");
  EXPECT_EQ(next.answers, std::vector<std::string>{"result 5 3"});

  EXPECT_FALSE(client.useSocket(nullptr, 1000, 1000));
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_IDLE);
}

namespace {

// A client over an accepted loopback connection, on a clock the test drives.
struct ClockedClient {
  ClockedClient(double startSecs, unsigned pingTimeoutMs, unsigned pingIntervalMs)
      : clock(startSecs), peer(listener.connectClient()) {
    const std::set<pid_t> before = threadstates::threadIds();
    started = client.useSocket(new IPv4TCPSocket(listener.accept()), pingTimeoutMs, pingIntervalMs);
    network = threadstates::startedSince(before);
    // The network thread takes its first time when it starts: the clock may move only after that.
    started = started && network &&
              rpctest::pumpUntil(client, [&] { return client.getLastReceiveTime() == startSecs; });
  }

  // Moves the clock on, which wakes the network thread, and waits until it has made a whole pass
  // at the new time (it sleeps once a pass): what it did not send by then, it did not send for
  // that time.
  void advanceMs(uint64_t ms) {
    const long sleeps = threadstates::sleepsOf(network);
    clock.advanceMs(ms);
    EXPECT_TRUE(threadstates::waitForSleeps(network, sleeps, 1));
  }

  DiagnosticsCapture captured;  // first, so it outlives the client's last words
  ManualClock clock;
  rpctest::Listener listener;
  rpctest::RawPeer peer;
  JSONRPC2Client client{false, false};
  pid_t network = 0;
  bool started;
};

}  // namespace

TEST(JSONRPC2Client, PingsAndSilenceFollowTheClock) {
  ClockedClient t(100.0, 2500, 833);
  ASSERT_TRUE(t.started);
  ManualClock& clock = t.clock;
  rpctest::RawPeer& peer = t.peer;
  JSONRPC2Client& client = t.client;

  // The time-out exceeds the interval, so the first pass pings at once.
  EXPECT_EQ(peer.read(jsonPingSize), jsonPingRequest);
  t.advanceMs(500);
  EXPECT_EQ(peer.readNow(), "");
  clock.advanceMs(400);
  EXPECT_EQ(peer.read(jsonPingSize), jsonPingRequest);

  // Anything received counts: the silence starts again here.
  peer.send(pingAnswerText);
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return std::abs(client.getLastReceiveTime() - 100.9) < 1e-9; }));
  t.advanceMs(2400);
  client.update();
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_CONNECTED);
  clock.advanceMs(200);
  EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return client.getState() == IMinimalRPCClient::STATE_IDLE; }));
  const std::string out = t.captured.take();
  EXPECT_EQ(out, "Ping Timeout: 2.6s\nJSONRPC2Client Thread exiting...\n");
}

TEST(JSONRPC2Client, NoPingsWithTheLargestIntervalButSilenceStillEnds) {
  ClockedClient t(50.0, 1000, UINT_MAX);
  ASSERT_TRUE(t.started);
  ManualClock& clock = t.clock;
  rpctest::RawPeer& peer = t.peer;
  JSONRPC2Client& client = t.client;
  t.advanceMs(900);
  EXPECT_EQ(peer.readNow(), "");
  clock.advanceMs(200);
  EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return client.getState() == IMinimalRPCClient::STATE_IDLE; }));
  EXPECT_EQ(peer.readNow(), "");
}

TEST(JSONRPC2Client, FailedConnectionReturnsToIdle) {
  unsigned short closedPort;
  {
    rpctest::Listener gone;
    closedPort = gone.port;
  }
  JSONRPC2Client client(true, true);
  RecordingCaller caller;
  DiagnosticsCapture captured;
  client.disconnect();  // idle: nothing to stop
  ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", closedPort), 1000, 4000, 1000, nullptr));
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_CONNECTING);
  // Accepted while connecting, failed once the attempt has failed.
  EXPECT_TRUE(client.callRemoteProcedure("q", {}, &caller, 1, true));
  EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return client.getState() == IMinimalRPCClient::STATE_IDLE; }));
  EXPECT_EQ(captured.take(), "JSONRPC2Client Thread exiting...\n");
  EXPECT_EQ(caller.answers, std::vector<std::string>{"error 1 -32603 Connection closed. -"});
}

TEST(JSONRPC2Client, ReconnectingAtOnceNeverRacesTheEndingThread) {
  rpctest::Listener listener;
  unsigned short closedPort;
  {
    rpctest::Listener gone;
    closedPort = gone.port;
  }
  JSONRPC2Client client(true, true);
  DiagnosticsCapture captured;
  for (int i = 0; i < 20; ++i) {
    // Alternate refused attempts (the thread ends by itself) with live connections.
    const bool live = i % 2;
    ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", live ? listener.port : closedPort), 1000, 4000, 1000, nullptr));
    if (live) {
      rpctest::RawPeer peer(listener.accept());
      client.update();
    }
  }
  client.disconnect();
  const std::string out = captured.take();
  size_t exits = 0;
  for (size_t at = out.find("exiting"); at != std::string::npos; at = out.find("exiting", at + 1)) ++exits;
  EXPECT_EQ(exits, 20u);
  EXPECT_EQ(client.getState(), IMinimalRPCClient::STATE_IDLE);
}

// A peer that accepts and then never reads: with megabytes queued the network thread blocks in a
// send. Disconnecting or destroying the client must not wait for that send to finish.
TEST(JSONRPC2Client, StoppingNeverWaitsForAPeerThatStoppedReading) {
  struct Case {
    const char* name;
    bool compressed;  // over a compressing stream handed to useSocket, else made by connect
    bool destroy;     // else disconnect
  } cases[] = {
      {"disconnect", false, false},
      {"destruction over a compressing stream", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rpctest::Listener listener;
    auto client = std::make_unique<JSONRPC2Client>(true, true);
    DiagnosticsCapture captured;
    const std::set<pid_t> before = threadstates::threadIds();
    if (c.compressed) {
      auto* socket = new IPv4TCPSocket();
      ASSERT_TRUE(socket->connect(IPv4Address("127.0.0.1", listener.port), 2000));
      // Level 0 stores: the stream carries every byte, as a plain one does.
      ASSERT_TRUE(client->useSocket(new ZSocket(socket, 1048576, 1048576, 0, true), 60000, UINT_MAX));
    } else {
      ASSERT_TRUE(client->connect(IPv4Address("127.0.0.1", listener.port), UINT_MAX, 60000, 2000, nullptr));
    }
    const pid_t network = threadstates::startedSince(before);
    ASSERT_NE(network, 0);
    rpctest::RawPeer peer(listener.accept());
    ASSERT_TRUE(peer.isOpen());
    // A small receive buffer, so that the client's send buffer is all that can take the texts.
    const int small = 4096;
    setsockopt(peer.socketHandle(), SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    ASSERT_TRUE(rpctest::pumpUntil(*client, [&] { return client->getState() == IMinimalRPCClient::STATE_CONNECTED; }));

    for (int i = 0; i < 5; ++i)
      client->callRemoteProcedure("fill", {new StringValue(std::string(1 << 20, 'x'))}, nullptr, 0, true);
    // The 5 MB are handed over; the thread blocks once the buffers are full: bytes have reached the
    // peer and it sleeps.
    ASSERT_TRUE(rpctest::pumpUntil(*client, [&] { return peer.hasBytes(); }));
    ASSERT_TRUE(threadstates::waitUntilAsleep(network));

    const loopback::Stopwatch watch;
    if (c.destroy)
      client.reset();
    else
      client->disconnect();
    const double seconds = watch.seconds();
    // The grace passed, so the thread was indeed stuck; then the shut-down socket freed it.
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    if (client) {
      EXPECT_EQ(client->getState(), IMinimalRPCClient::STATE_IDLE);
    }
    EXPECT_NE(captured.take().find("JSONRPC2Client Thread exiting...\n"), std::string::npos);
  }
}
