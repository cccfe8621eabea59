/*
 * Checks a link wrapper that runs the connection attempts of an inner socket on a worker.
 * tryConnectSocket starts an attempt, the caller polls the state, and a second call after success
 * takes the link over; until then transfers give nothing. A scripted inner link decides the
 * outcome and counts the calls.
 */
#include "BoundedWait.h"
#include "ConcurrentComSocket.h"
#include "RFCommSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

// A link whose connection attempts succeed or fail as told, and which serves a fixed text.
class ScriptedLink : public IComSocket {
 public:
  bool connectSocket(const std::string& address) override {
    lastAddress = address;
    ++attempts;
    return succeed;
  }
  int getAvailableBytes() override { return static_cast<int>(text.size()); }
  void closeSocket() override { ++closes; }
  // Copies without consuming, so each receive starts at the same text again.
  int recv(char* buffer, unsigned int size) override {
    const size_t n = std::min<size_t>(size, text.size());
    std::memcpy(buffer, text.data(), n);
    return static_cast<int>(n);
  }
  bool send(const char*, unsigned int) override { return true; }

  // Atomic because the worker calls into this object while the test sets and reads them.
  std::atomic<bool> succeed{true};
  std::atomic<int> attempts{0};
  std::atomic<int> closes{0};
  // Not atomic, so read it once the attempt has settled, not while the worker may write it.
  std::string lastAddress;
  std::string text = "$GP";
};

// Waits (bounded) until the worker has left the connecting state.
ConcurrentComSocket::State settled(const ConcurrentComSocket& link) {
  // If the wait runs out, the state is still CONNECTING and the caller's comparison fails, so the
  // result of the wait need not be checked.
  boundedwait::waitUntil([&] { return link.getCurrentState() != ConcurrentComSocket::CONNECTING; });
  return link.getCurrentState();
}

}  // namespace

TEST(ConcurrentComSocket, AttemptRunsOnTheWorkerAndTheOwnerTakesTheLinkOver) {
  ScriptedLink inner;
  ConcurrentComSocket link(&inner);
  char buffer[8];
  EXPECT_EQ(link.getCurrentState(), ConcurrentComSocket::NOT_CONNECTED);
  EXPECT_EQ(link.recv(buffer, sizeof buffer), 0);
  EXPECT_EQ(link.tryConnectSocket("00:11:22:33:44:55"), ConcurrentComSocket::CONNECTING);
  EXPECT_EQ(settled(link), ConcurrentComSocket::ATTEMPT_SUCCEEDED);
  EXPECT_EQ(link.recv(buffer, sizeof buffer), 0);  // not taken over yet
  EXPECT_EQ(link.getAvailableBytes(), 0);
  EXPECT_FALSE(link.send("x", 1));
  // The same call has a second role here: after a success it takes the link over instead of
  // starting an attempt.
  EXPECT_EQ(link.tryConnectSocket("00:11:22:33:44:55"), ConcurrentComSocket::ATTEMPT_SUCCEEDED);
  EXPECT_EQ(link.getAvailableBytes(), 3);
  EXPECT_EQ(link.recv(buffer, sizeof buffer), 3);
  EXPECT_TRUE(link.send("x", 1));
  EXPECT_EQ(inner.lastAddress, "00:11:22:33:44:55");
  // Asking again drops the link and starts a new attempt.
  EXPECT_EQ(link.tryConnectSocket("00:11:22:33:44:55"), ConcurrentComSocket::CONNECTING);
  EXPECT_EQ(settled(link), ConcurrentComSocket::ATTEMPT_SUCCEEDED);
  // Three calls but two attempts: the one that took the link over did not connect again.
  EXPECT_EQ(inner.attempts, 2);
}

TEST(ConcurrentComSocket, FailedAttemptsAreRetriedOnRequestOnly) {
  ScriptedLink inner;
  inner.succeed = false;
  {
    // The inner scope destroys the link before the closes are counted, so that its stopping is
    // included.
    ConcurrentComSocket link(&inner);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(link.tryConnectSocket("x"), ConcurrentComSocket::CONNECTING);
      EXPECT_EQ(settled(link), ConcurrentComSocket::NOT_CONNECTED);
    }
    EXPECT_EQ(inner.attempts, 3);
  }
  // Each attempt closes first, and stopping closes once more.
  EXPECT_EQ(inner.closes, 4);
}

TEST(ConcurrentComSocket, BluetoothOfThisPlatformNeverConnects) {
  RFCommSocket bluetooth;
  ConcurrentComSocket link(&bluetooth);
  link.tryConnectSocket("00:11:22:33:44:55");
  EXPECT_EQ(settled(link), ConcurrentComSocket::NOT_CONNECTED);
}

TEST(ConcurrentComSocket, ConnectingAndWaitingGivesTheAttemptsResult) {
  ScriptedLink inner;
  ConcurrentComSocket link(&inner);
  // Waits for the result but does not take the link over, so the state stays at ATTEMPT_SUCCEEDED.
  EXPECT_TRUE(link.connectSocket("00:11:22:33:44:55"));
  EXPECT_EQ(link.getCurrentState(), ConcurrentComSocket::ATTEMPT_SUCCEEDED);
  EXPECT_EQ(link.getPlatformDependentInformation(), nullptr);
  // Transfers pass once the owner has taken the link over.
  char buffer[8];
  EXPECT_EQ(link.recv(buffer, sizeof buffer), 0);
  EXPECT_EQ(link.tryConnectSocket("00:11:22:33:44:55"), ConcurrentComSocket::ATTEMPT_SUCCEEDED);
  EXPECT_EQ(link.recv(buffer, sizeof buffer), 3);

  inner.succeed = false;
  // Connecting again on a link already taken over makes a new attempt, and its failure replaces
  // the earlier success.
  EXPECT_FALSE(link.connectSocket("00:11:22:33:44:55"));
  EXPECT_EQ(link.getCurrentState(), ConcurrentComSocket::NOT_CONNECTED);
  EXPECT_EQ(inner.attempts, 2);
  RFCommSocket bluetooth;
  ConcurrentComSocket never(&bluetooth);
  EXPECT_FALSE(never.connectSocket("00:11:22:33:44:55"));
}
