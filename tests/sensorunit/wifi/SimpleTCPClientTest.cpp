#include "ISimpleTCPCallback.h"
#include "ManualClock.h"
#include "SimpleTCPClient.h"
#include "ThreadStates.h"
#include "sensors/drivers/LoopbackBox.h"
#include "sensors/drivers/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct CountingListener : ISimpleTCPCallback {
  void OnConnect() override { ++connects; }
  void OnDisconnect() override { ++disconnects; }
  std::atomic<int> connects{0}, disconnects{0};
};

std::string textOf(const FrameBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
FrameBytes bytesOf(const std::string& text) { return FrameBytes(text.begin(), text.end()); }

// The client's thread, known by being the one its construction started.
struct Started {
  std::set<pid_t> before = threadstates::threadIds();
  SimpleTCPClient client;
  pid_t thread = threadstates::startedSince(before);
};

bool connectedOnce(SimpleTCPClient& client, LoopbackBox& box) {
  return box.accept() && stepUntil([] {}, [&] { return client.isConnected(); });
}

}  // namespace

TEST(SimpleTCPClient, StaysIdleUntilAskedThenSendsKeepAliveAndQueuedBuffersInOrder) {
  ManualClock clock(100.0);
  LoopbackBox box;
  CountingListener listener;
  Started started;
  SimpleTCPClient& client = started.client;
  client.addCallback(&listener);
  client.addCallback(&listener);
  client.setKeepAlive(wififrame::keepAlive(), 1.0f);
  ASSERT_TRUE(threadstates::waitUntilAsleepForGood(started.thread)) << "idle, it waits for a request alone";
  EXPECT_FALSE(box.hasCaller(0)) << "no connection before a request";
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.send(bytesOf("early"))) << "refused while not connected";
  EXPECT_TRUE(client.send(bytesOf("forced"), true)) << "a forced buffer waits for the connection";

  client.tryConnect("127.0.0.1", box.port(), 1.0f, 1.0f, 0.0f);
  ASSERT_TRUE(connectedOnce(client, box));
  client.send(bytesOf("one"));
  client.send(bytesOf("two"), false, 1.0f);
  std::string sent;
  ASSERT_TRUE(stepUntil([&] { sent += box.receive(10); }, [&] { return sent.size() >= 10 + 6 + 6; }));
  EXPECT_EQ(sent, textOf(wififrame::keepAlive()) + "forcedonetwo") << "keep-alive first, then in queue order";
  EXPECT_EQ(listener.connects, 1) << "one registration however often added";

  clock.advanceSecs(1.5);
  ASSERT_TRUE(stepUntil([&] { sent += box.receive(10); }, [&] { return sent.size() >= 32; }));
  EXPECT_EQ(sent.substr(22), textOf(wififrame::keepAlive())) << "the next keep-alive after the period";
  // Without a receive time-out, silence never takes the connection down. Moving the clock wakes
  // the thread; its next sleep ends a pass at the new time.
  const long beforeSilence = threadstates::sleepsOf(started.thread);
  clock.advanceSecs(100.0);
  ASSERT_TRUE(threadstates::waitForSleeps(started.thread, beforeSilence, 1));
  EXPECT_TRUE(client.isConnected());

  box.send("answer");
  std::string received;
  ASSERT_TRUE(stepUntil([&] { for (const FrameBytes& chunk : client.recv()) received += textOf(chunk); },
                        [&] { return received.size() >= 6; }));
  EXPECT_EQ(received, "answer");
}

TEST(SimpleTCPClient, TakesASilentOrClosedConnectionDownAndConnectsAgainAfterThePause) {
  ManualClock clock(100.0);
  LoopbackBox box;
  CountingListener listener;
  Started started;
  SimpleTCPClient& client = started.client;
  client.addCallback(&listener);
  client.tryConnect("127.0.0.1", box.port(), 1.0f, 1.0f, 2.0f);
  ASSERT_TRUE(connectedOnce(client, box));

  // Silence for longer than the receive time-out. The listeners hear of it just before the
  // client's state reads so.
  clock.advanceSecs(2.5);
  ASSERT_TRUE(stepUntil([] {}, [&] { return listener.disconnects == 1 && !client.isConnected(); }));
  EXPECT_TRUE(box.closedByClient());
  // It sleeps until the pause is over, which the clock reads as one second from now.
  ASSERT_TRUE(threadstates::waitUntilAsleep(started.thread));
  EXPECT_EQ(threadstates::waitLimitMsOf(started.thread), 1000);
  EXPECT_FALSE(box.hasCaller(0)) << "no new attempt before the pause is over";
  clock.advanceSecs(1.5);
  ASSERT_TRUE(connectedOnce(client, box));
  EXPECT_EQ(listener.connects, 2);

  // The peer closes: noticed without waiting for the time-out.
  box.drop();
  ASSERT_TRUE(stepUntil([] {}, [&] { return listener.disconnects == 2; }));
  clock.advanceSecs(1.5);
  ASSERT_TRUE(connectedOnce(client, box));
  EXPECT_EQ(listener.connects, 3);

  client.removeCallback(&listener);
  box.drop();
  ASSERT_TRUE(stepUntil([] {}, [&] { return !client.isConnected(); }));
  EXPECT_EQ(listener.disconnects, 2) << "a removed listener hears nothing";
}

TEST(SimpleTCPClient, RetriesARefusingHostUntilItListens) {
  ManualClock clock(100.0);
  const unsigned short port = loopback::freePort(SOCK_STREAM);
  Started started;
  SimpleTCPClient& client = started.client;
  client.tryConnect("127.0.0.1", port, 1.0f, 1.0f, 0.0f);
  ASSERT_TRUE(stepUntil([] {}, [&] { return client.getState() == SimpleTCPClient::WAITING; }));
  ASSERT_TRUE(threadstates::waitUntilAsleep(started.thread));
  EXPECT_EQ(threadstates::waitLimitMsOf(started.thread), 1000) << "until the next attempt";
  EXPECT_FALSE(client.isConnected());
  // A listener on that port now; the client finds it after the pause.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address = LoopbackPeer::at("127.0.0.1", port);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  listen(listener, 1);
  clock.advanceSecs(1.5);
  EXPECT_TRUE(stepUntil([] {}, [&] { return client.isConnected(); }));
  // Connected without keep-alive or receive time-out, nothing is ever due: it sleeps on its socket.
  EXPECT_TRUE(threadstates::waitUntilAsleepForGood(started.thread));
  close(listener);
}

// A wait for the connection sleeps until it is up, without a shorter timer, and is over as soon as
// it is; a readable other handle ends it at once, and so does its end by the clock.
TEST(SimpleTCPClient, AWaitForTheConnectionSleepsUntilItIsUp) {
  ManualClock clock(100.0);
  LoopbackBox box;
  SimpleTCPClient client;
  const pid_t caller = threadstates::currentThreadId();
  std::atomic<bool> sawSleep{false};
  std::thread asker([&] {
    sawSleep = threadstates::waitUntilAsleepLongerThan(caller, 50000);
    client.tryConnect("127.0.0.1", box.port(), 1.0f, 1.0f, 0.0f);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(client.waitUntilConnected(100.0 + 60.0, -1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  asker.join();
  EXPECT_TRUE(sawSleep);

  SimpleTCPClient idle;
  int files[2];
  ASSERT_EQ(pipe2(files, O_NONBLOCK), 0);
  ASSERT_EQ(write(files[1], "x", 1), 1);
  EXPECT_FALSE(idle.waitUntilConnected(100.0 + 60.0, files[0])) << "ended by the other handle";
  close(files[0]);
  close(files[1]);
  std::thread mover([&] {
    threadstates::waitUntilAsleepLongerThan(caller, 50000);
    clock.advanceSecs(61.0);
  });
  EXPECT_FALSE(idle.waitUntilConnected(100.0 + 60.0, -1)) << "ended by the clock";
  mover.join();
}
