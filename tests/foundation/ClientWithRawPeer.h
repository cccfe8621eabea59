#ifndef VANTREL_TEST_CLIENTWITHRAWPEER_H
#define VANTREL_TEST_CLIENTWITHRAWPEER_H

#include "IPv4Address.h"
#include "JSONRPC2Client.h"
#include "RPCTestPeers.h"
#include "ThreadStates.h"
#include "WakeSignal.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

// A JSONRPC2Client connected over 127.0.0.1 to a raw peer that the test drives byte by byte.
// Pings are off unless a test turns them on, so the wire carries only what the test expects.
class ClientWithRawPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::set<pid_t> before = threadstates::threadIds();
    ASSERT_TRUE(client.connect(IPv4Address("127.0.0.1", listener.port), UINT_MAX, 60000, 2000, nullptr));
    network = threadstates::startedSince(before);
    ASSERT_NE(network, 0);
    peer = std::make_unique<rpctest::RawPeer>(listener.accept());
    ASSERT_TRUE(peer->isOpen());
    ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return client.getState() == IMinimalRPCClient::STATE_CONNECTED; }));
  }

  // Sends the bytes and pumps the client until the expected reply has arrived; the reply read.
  std::string exchange(const std::string& bytes, size_t replyBytes) {
    peer->send(bytes);
    std::string reply;
    rpctest::pumpUntil(client, [&] {
      reply += peer->read(replyBytes - reply.size(), 0.001);
      return reply.size() >= replyBytes;
    });
    return reply;
  }

  // Wakes the network thread (as a moved clock does) and returns once it has made a whole pass
  // (it sleeps once a pass): what it did not send by then, it had not been given.
  bool waitForAWholePass() const {
    const long sleeps = threadstates::sleepsOf(network);
    WakeSignal::signalAll();
    return threadstates::waitForSleeps(network, sleeps, 1);
  }

  rpctest::Listener listener;
  JSONRPC2Client client{true, true};
  pid_t network = 0;
  std::unique_ptr<rpctest::RawPeer> peer;
};

#endif
