/*
 * A single test plays the server's side of a session with a MissionDataClient, over real sockets
 * on fixed ports. A UDP socket takes the client's hello and answers it, the fake pilot consents,
 * and a JSON-RPC peer takes over the TCP connection that the client then opens. Two multicast
 * datagrams follow, and the test waits until their values appear in the client's records. The TCP
 * listener has to exist before the pilot says yes, because the client connects on that answer.
 */
#include "Altitude_Data.h"
#include "HubFixture.h"
#include "IPv4TCPSocket.h"
#include "JSONRPC2Client.h"
#include "MissionDataClient.h"
#include "MissionTestPeers.h"
#include "RadarData.h"
#include "ZSocket.h"
#include "foundation/RPCTestPeers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// A listener on the computer's fixed JSON-RPC port of 127.0.0.1.
int listenOnMissionPort() {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  // Without this, connections of an earlier run still in TIME_WAIT could make bind() fail on the
  // fixed port.
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(missiondata::RPC_PORT);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(handle, 4) != 0) {
    close(handle);
    return -1;
  }
  return handle;
}

class MissionDiscoveryIsolated : public HubTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so no hub is made and the test body does not run.
    if (!std::getenv("VANTREL_ISOLATED_NETWORK"))
      GTEST_SKIP() << "runs only in its own network namespace (ctest -R mission_isolated)";
    makeHub();
  }
};

TEST_F(MissionDiscoveryIsolated, TheHelloIsBroadcastAndTheDataComesByMulticast) {
  MissionTestUdp discovery("0.0.0.0", missiondata::DISCOVERY_PORT);
  ASSERT_TRUE(discovery.bound);
  const int listener = listenOnMissionPort();
  ASSERT_GE(listener, 0);
  FakePilotQuestions pilot;
  MissionDataServices services;
  services.records = &hub->getDataFactories();
  services.questions = &pilot;
  MissionDataClient client(services, "", true);

  sockaddr_in from{};
  ASSERT_EQ(missiondata::HELLO, discovery.receive(from));
  discovery.replyTo(from, missiondata::SERVER_REPLY);
  JSONRPC2Client peer(false, false);
  // The condition itself calls client.update(), so the client moves on with each check while the
  // peer is pumped.
  ASSERT_TRUE(rpctest::pumpUntil(peer, [&] {
    client.update();
    return !pilot.texts.empty();
  }));
  pilot.answer(true);
  ASSERT_EQ(MissionDataClient::CONNECTED, client.getState());
  pollfd waiting{listener, POLLIN, 0};
  // Waits at most 5 seconds for the connection, so that accept() below does not block forever when
  // the client never connects.
  ASSERT_EQ(1, poll(&waiting, 1, 5000));
  ASSERT_TRUE(peer.useSocket(new ZSocket(new IPv4TCPSocket(accept(listener, nullptr, nullptr)), 1048576, 1048576, 9, true),
                             60000, UINT_MAX));
  close(listener);

  MissionTestUdp sender("127.0.0.1");
  // Each datagram is sent just once; the test does not repeat one that is lost.
  sender.sendTo(R"({"altitude": 812.5, "warningLevel": 0})", missiondata::MULTICAST_GROUP, missiondata::FLIGHT_DATA_PORT);
  sender.sendTo(R"([{"orientation": [0, 0, 0, 1], "relativePosition": [0, 0, 0], "obstacles": []}])",
                missiondata::MULTICAST_GROUP, missiondata::RADAR_PORT);
  auto* altitude = static_cast<Altitude_Data*>(client.getRecords().get(ISensorData::ALTITUDE));
  auto* radar = client.getRecords().get<RadarData>(ISensorData::RADAR_DATA);
  ASSERT_TRUE(rpctest::pumpUntil(peer, [&] {
    client.update();
    // 812.5 has an exact binary form, so comparing with == is sound here.
    return altitude->altitude == 812.5 && radar->radars.size() == 1;
  }));
  peer.disconnect();
}

}  // namespace
