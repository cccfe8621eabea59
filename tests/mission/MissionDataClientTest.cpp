#include "Altitude_Data.h"
#include "DiagnosticsCapture.h"
#include "HubFixture.h"
#include "IPv4TCPSocket.h"
#include "IRPCValue.h"
#include "JSONRPC2Client.h"
#include "LambdaCallReceiver.h"
#include "MissionDataClient.h"
#include "MissionDataSensor.h"
#include "MissionDataSensorFactory.h"
#include "MissionTestPeers.h"
#include "RadarData.h"
#include "ZSocket.h"
#include "foundation/RPCTestPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// A mission computer on loopback: its discovery socket, its JSON-RPC listener and peer, and a
// sender of datagrams. The client sends its hello to the discovery socket by unicast.
class MissionDataClientTest : public HubTest {
 protected:
  MissionDataClientTest() { makeHub(); }
  ~MissionDataClientTest() override {
    client.reset();
    peer.disconnect();
  }

  MissionDataServices missionServices() {
    MissionDataServices services;
    services.records = &hub->getDataFactories();
    services.panels = &panels;
    services.notice = &notice;
    services.questions = &pilot;
    services.applyHeliDimensions = [this](double pad, double rotor) { applied.push_back({pad, rotor}); };
    services.ports.discovery = discovery->port;
    services.ports.rpc = listener.port;
    services.ports.flightData = 0;
    services.ports.radar = 0;
    services.discoveryTargets = [](unsigned short port) { return std::list<IPv4Address>{{"127.0.0.1", port}}; };
    return services;
  }

  void start(const std::string& address = "") {
    client = std::make_unique<MissionDataClient>(missionServices(), address, false);
  }

  // The next hello, answered with the reply.
  void answerHello(const std::string& reply = missiondata::SERVER_REPLY) {
    sockaddr_in from{};
    ASSERT_EQ(missiondata::HELLO, discovery->receive(from));
    discovery->replyTo(from, reply);
  }

  // Updates until the client has acted on the reply: asked, reported, or tried to connect.
  void updateWhenReplied() {
    const size_t questions = pilot.texts.size();
    const size_t boxes = notice.boxes.size();
    const int attempts = client->getAttempts();
    const auto before = client->getState();
    ASSERT_TRUE(rpctest::pumpUntil(peer, [&] {
      client->update();
      return pilot.texts.size() != questions || notice.boxes.size() != boxes || client->getState() != before ||
             client->getAttempts() != attempts;
    }));
  }
  // The next hello is sent once the interval has passed.
  void nextHello() {
    clock.advanceSecs(1.1);
    client->update();
  }

  void acceptPeer() {
    const int accepted = listener.accept();
    ASSERT_GE(accepted, 0);
    ASSERT_TRUE(peer.useSocket(new ZSocket(new IPv4TCPSocket(accepted), 1048576, 1048576, 9, true), 60000, UINT_MAX));
    ASSERT_TRUE(pump([this] { return !calls.empty(); }));
  }

  void connectThroughDiscovery() {
    start();
    answerHello();
    updateWhenReplied();
    ASSERT_EQ(1u, pilot.texts.size());
    pilot.answer(true);
    ASSERT_EQ(MissionDataClient::CONNECTED, client->getState());
    acceptPeer();
  }

  bool pump(const std::function<bool()>& done) {
    return rpctest::pumpUntil(peer, [&] {
      updated = client->update() || updated;
      return done();
    });
  }

  void call(const char* method, std::vector<IRPCValue*> params) {
    peer.callRemoteProcedure(method, params, nullptr, 0, true);
  }

  double altitude() { return static_cast<Altitude_Data*>(client->getRecords().get(ISensorData::ALTITUDE))->altitude; }
  RadarData& radar() { return *client->getRecords().get<RadarData>(ISensorData::RADAR_DATA); }

  rpctest::Listener listener;
  std::unique_ptr<MissionTestUdp> discovery = std::make_unique<MissionTestUdp>();
  MissionTestUdp sender{"127.0.0.1"};
  MissionTestUdp stranger{"127.0.0.2"};
  FakePilotQuestions pilot;
  FakeMissionNotice notice;
  std::vector<std::pair<double, double>> applied;
  // Outlives the client, which closes it when it goes, also after a failed check.
  FakeControlScreen controlScreen;
  std::unique_ptr<MissionDataClient> client;
  JSONRPC2Client peer{false, false};
  bool updated = false;
  std::vector<std::string> calls;
  long lightOutAnswer = 0;
  LambdaCallReceiver recorder{[this](const std::string& method, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    std::string entry = method;
    for (const IRPCValue* value : params) {
      if (value->getType() == IRPCValue::TYPE_INTEGER) entry += " " + std::to_string(static_cast<const IntegerValue*>(value)->value);
      if (value->getType() == IRPCValue::TYPE_BOOL) entry += static_cast<const BoolValue*>(value)->value ? " true" : " false";
    }
    calls.push_back(entry);
    return method == "setLightOutState" ? new IntegerValue(lightOutAnswer) : nullptr;
  }};

  void SetUp() override {
    for (const char* method : {"setUnicastRequest", "subscribe", "setLightOutState"})
      peer.registerCallReceiver(method, &recorder);
  }
};

TEST_F(MissionDataClientTest, ADiscoveredServerIsUsedOnceThePilotAcceptsItAndOnlyItsDataCounts) {
  start();
  EXPECT_EQ(L"Not Connected", panels.find(L"Not"));
  answerHello();
  updateWhenReplied();
  // Asked, not yet connected.
  ASSERT_EQ(1u, pilot.texts.size());
  EXPECT_NE(std::wstring::npos, pilot.texts[0].find(L"127.0.0.1"));
  EXPECT_EQ(MissionDataClient::SEARCHING, client->getState());
  EXPECT_EQ("", client->getServerAddress());

  pilot.answer(true);
  EXPECT_EQ(MissionDataClient::CONNECTED, client->getState());
  // Its network thread may not have reported the connection yet: that is no lost connection.
  client->update();
  EXPECT_EQ(MissionDataClient::CONNECTED, client->getState());
  EXPECT_EQ("127.0.0.1:" + std::to_string(listener.port), client->getServerAddress());
  acceptPeer();
  EXPECT_EQ(std::vector<std::string>{"setUnicastRequest false"}, calls);
  EXPECT_EQ(L"Connected", panels.find(L"Conn"));

  // Flight data from another host of the network is dropped; the server's is taken.
  std::vector<double> seen;
  sender.sendTo(R"({"altitude": 500.5, "warningLevel": 0})", "127.0.0.1", client->getFlightDataPort());
  stranger.sendTo(R"({"altitude": 999.0, "warningLevel": 0})", "127.0.0.1", client->getFlightDataPort());
  sender.sendTo(R"({"altitude": 600.5, "warningLevel": 0})", "127.0.0.1", client->getFlightDataPort());
  ASSERT_TRUE(pump([&] {
    seen.push_back(altitude());
    return altitude() == 600.5;
  }));
  EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), 999.0));
  EXPECT_EQ(ISensor::GOOD, client->getOverallWarning());

  // The connection falls silent: searching again, with five new attempts.
  // The client's thread may still be reading what the peer sent last, which starts its silence anew:
  // the clock goes on until the thread has found the silence, whenever its last read came.
  peer.disconnect();
  ASSERT_TRUE(pump([this] {
    clock.advanceSecs(0.5);
    return client->getState() == MissionDataClient::SEARCHING;
  }));
  EXPECT_EQ(L"Not Connected", panels.find(L"Not"));
}

TEST_F(MissionDataClientTest, TheConfiguredServerStaysUnlessThePilotTakesAnother) {
  // Nothing listens on 127.0.0.3: the configured server refuses, and the search begins.
  DiagnosticsCapture log;
  start("127.0.0.3");
  EXPECT_EQ(MissionDataClient::SEARCHING, client->getState());
  EXPECT_NE(std::string::npos, log.take().find("TCP connection error."));
  EXPECT_EQ((std::vector<std::wstring>{L"Query server hostname...", L"Connecting..."}), notice.states);

  // Another host answers the next hello: the pilot declines it.
  nextHello();
  answerHello();
  updateWhenReplied();
  ASSERT_EQ(1u, pilot.texts.size());
  EXPECT_NE(std::wstring::npos, pilot.texts[0].find(L"127.0.0.3"));
  pilot.answer(false);

  // It answers again, and so does the configured host: the declined one is not offered again, the
  // configured one is tried without a question, five times; then the client gives up for good.
  MissionTestUdp configured("127.0.0.3");
  for (int attempt = 0; attempt < MissionDataClient::MAX_ATTEMPTS; ++attempt) {
    SCOPED_TRACE(attempt);
    nextHello();
    sockaddr_in from{};
    ASSERT_EQ(missiondata::HELLO, discovery->receive(from));
    discovery->replyTo(from, missiondata::SERVER_REPLY);
    configured.replyTo(from, missiondata::SERVER_REPLY);
    updateWhenReplied();
    EXPECT_EQ(attempt + 1, client->getAttempts());
  }
  EXPECT_EQ(1u, pilot.texts.size());
  EXPECT_EQ("127.0.0.3:" + std::to_string(listener.port), client->getServerAddress());
  nextHello();
  EXPECT_EQ(MissionDataClient::GIVEN_UP, client->getState());
  ASSERT_EQ(1u, notice.boxes.size());
  EXPECT_EQ(L"Unable to connect to:\n127.0.0.3:" + std::to_wstring(listener.port) + L"\n", notice.boxes[0]);
  nextHello();
  sockaddr_in none{};
  EXPECT_EQ("", discovery->receive(none, 0.05));
}

TEST_F(MissionDataClientTest, AnIncompatibleServerIsReportedOnceAndNeverUsed) {
  start();
  answerHello("MissionDataServer:2");
  updateWhenReplied();
  for (const char* reply : {"MissionDataServer:10", "MissionDataServer:"}) {
    nextHello();
    answerHello(reply);
  }
  // A right reply after them: once it is taken, so were the others.
  nextHello();
  answerHello();
  updateWhenReplied();
  EXPECT_EQ(std::vector<std::wstring>{L"Error: Incompatible MissionData Server found. Please update Server and/or Client."},
            notice.boxes);
  EXPECT_EQ(1u, pilot.texts.size());
  EXPECT_EQ(MissionDataClient::SEARCHING, client->getState());
}

TEST_F(MissionDataClientTest, TheComputersCallsSubscribeSetTheLightAndOfferHelicopterDimensions) {
  connectThroughDiscovery();
  client->setControlScreen(&controlScreen);

  auto* resources = new ArrayValue();
  for (const char* name : {"camera", "light"}) {
    auto* resource = new ObjectValue();
    resource->values["name"] = new StringValue(name);
    resource->values["type"] = new StringValue("x");
    resources->values.push_back(resource);
  }
  call("setResources", {resources});
  ASSERT_TRUE(pump([this] { return calls.size() == 3; }));
  EXPECT_EQ("subscribe 0", calls[1]);
  EXPECT_EQ("subscribe 1", calls[2]);
  ASSERT_EQ(2u, client->getResources().size());

  // An empty list subscribes nothing: the light's change is the next the computer hears.
  call("setResources", {new ArrayValue()});
  call("setLightInState", {new IntegerValue(2)});
  ASSERT_TRUE(pump([&] { return !controlScreen.applied.empty(); }));
  EXPECT_TRUE(client->getResources().empty());
  EXPECT_EQ(std::vector<unsigned>{2}, controlScreen.applied);
  EXPECT_EQ(2u, client->getLightInState());
  DiagnosticsCapture log;
  lightOutAnswer = 3;
  client->setLightOutState(5, true);
  ASSERT_TRUE(pump([&] { return calls.size() == 4; }));
  EXPECT_EQ("setLightOutState 5 true", calls[3]);
  ASSERT_TRUE(pump([&] { return log.take().find("ERROR setLightOutState returns 3") != std::string::npos; }));

  // Dimensions apply only once the pilot accepts them; the same ones are not asked again, and
  // ones no helicopter has are refused.
  call("setHeliParameters", {new DoubleValue(12.5), new IntegerValue(8)});
  ASSERT_TRUE(pump([this] { return pilot.texts.size() == 2; }));
  EXPECT_TRUE(applied.empty());
  pilot.answer(true);
  EXPECT_EQ((std::vector<std::pair<double, double>>{{12.5, 8}}), applied);
  call("setHeliParameters", {new DoubleValue(12.5), new DoubleValue(8.0)});
  call("setHeliParameters", {new DoubleValue(-1.0), new DoubleValue(8.0)});
  call("setHeliParameters", {new StringValue("12"), new DoubleValue(8.0)});
  call("setHeliParameters", {new DoubleValue(14.0), new DoubleValue(7.0)});
  ASSERT_TRUE(pump([this] { return pilot.texts.size() == 3; }));
  pilot.answer(false);
  EXPECT_EQ(1u, applied.size());

  // A question still open when the client goes is answered into nothing.
  call("setHeliParameters", {new DoubleValue(16.0), new DoubleValue(7.0)});
  ASSERT_TRUE(pump([this] { return pilot.texts.size() == 4; }));
  client->setControlScreen(nullptr);
  client.reset();
  pilot.answer(true);
  EXPECT_EQ(1u, applied.size());
}

TEST_F(MissionDataClientTest, DatagramsOfTheWrongShapeAreSkipped) {
  connectThroughDiscovery();
  const unsigned short flight = client->getFlightDataPort();
  const unsigned short radarPort = client->getRadarPort();
  const char* obstacle = R"({"pos": [10, -2, 500], "standardDeviation": [1.5, 1, 3], "radialVelocity": 0, "power": 42})";
  const std::string good = std::string(R"([{"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, 3], "obstacles": [)") +
                           obstacle + "," + obstacle + "]}]";
  sender.sendTo(good, "127.0.0.1", radarPort);
  ASSERT_TRUE(pump([this] { return radar().radars.size() == 1; }));
  ASSERT_EQ(2u, radar().radars[0].obstacles.size());
  EXPECT_EQ(42.0, radar().radars[0].obstacles[1].power);
  int size = 0;
  radar().serialize(&size);
  EXPECT_EQ(197, size);
  EXPECT_EQ(ISensor::GOOD, client->getRecords().getWarning(ISensorData::RADAR_DATA));

  const std::string refused[] = {
      R"({"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, 3], "obstacles": []})",
      R"([{"orientation": [0, 0, 1], "relativePosition": [1, 2, 3], "obstacles": []}])",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, 3]}])",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, "3"], "obstacles": []}])",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, 1e999], "obstacles": []}])",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [1, 2, 3], "obstacles": [{"pos": [1, 2, 3]}]}])",
      "[{",
  };
  for (const std::string& datagram : refused) sender.sendTo(datagram, "127.0.0.1", radarPort);
  // A flight-data datagram that is an array is skipped too; the object after it marks the end.
  sender.sendTo("[1, 2]", "127.0.0.1", flight);
  sender.sendTo(R"({"altitude": 321.5, "warningLevel": 0})", "127.0.0.1", flight);
  ASSERT_TRUE(pump([this] { return altitude() == 321.5; }));
  // Objects the flight-data reader refuses (a number without a fraction where a fraction is
  // expected, a string) leave the last values: the radar datagram after them marks the end.
  sender.sendTo(R"({"altitude": 300, "warningLevel": 0})", "127.0.0.1", flight);
  sender.sendTo(R"({"altitude": 250.5, "latitude": "47"})", "127.0.0.1", flight);
  // The empty array after the refused ones: an empty record with a new time stamp.
  const uint32_t before = radar().timeStamp;
  EXPECT_EQ(1u, radar().radars.size());
  clock.advanceMs(20);
  sender.sendTo("[]", "127.0.0.1", radarPort);
  ASSERT_TRUE(pump([this] { return radar().radars.empty(); }));
  EXPECT_NE(before, radar().timeStamp);
  EXPECT_EQ(321.5, altitude());
  EXPECT_EQ(ISensor::GOOD, client->getOverallWarning());
}

TEST_F(MissionDataClientTest, TheSensorOffersTwentyTypesAndOpensTheControlScreen) {
  FakeControlScreen* open = nullptr;
  MissionDataSensor sensor(missionServices(), [&open](MissionDataClient&) { return open = new FakeControlScreen(); }, "",
                           false);
  const std::vector<ISensorData::Type> types = sensor.getSupportedDataTypes();
  ASSERT_EQ(20u, types.size());
  EXPECT_EQ(ISensorData::RADAR_DATA, types.back());
  for (ISensorData::Type type : {ISensorData::RAW, ISensorData::UAT_UPLINK, ISensorData::ENGINE_DATA}) {
    EXPECT_FALSE(sensor.isDataTypeSupported(type));
    EXPECT_NE(nullptr, sensor.getData(type));
  }
  // Data arriving before any connection counts for nothing.
  sender.sendTo(R"({"altitude": 500.5, "warningLevel": 0})", "127.0.0.1", sensor.getClient().getFlightDataPort());
  sensor.Update();
  EXPECT_EQ(ISensor::WRONG, sensor.getWarning(ISensorData::ALTITUDE));
  EXPECT_EQ(L"Control", sensor.getCalibLabelOverride());

  ASSERT_TRUE(sensor.OnCalibrate());
  ASSERT_NE(nullptr, open);
  EXPECT_EQ(open, sensor.getClient().getControlScreen());
  std::unique_ptr<FakeControlScreen> screen(open);
  ASSERT_TRUE(sensor.OnCalibrate());
  EXPECT_EQ(1, screen->closed);
  EXPECT_EQ(nullptr, sensor.getClient().getControlScreen());
}

TEST_F(MissionDataClientTest, TheFactoryReadsItsTwoSettings) {
  const struct {
    const char* address;
    const char* unicast;
    bool requestUnicast;
  } cases[] = {{nullptr, nullptr, false}, {"10.1.2.3", "1", true}, {"mc.local", "yes", false}, {"", "0", false}};
  MissionDataSensorFactory factory(missionServices(), nullptr, nullptr);
  EXPECT_EQ("MissionData", factory.getName());
  EXPECT_FALSE(factory.setup(&config, "S0"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address ? c.address : "none");
    IniFile ini;
    if (c.address) ini.set("S0", "ipAddress", c.address);
    if (c.unicast) ini.set("S0", "requestUnicast", c.unicast);
    factory.loadSetupFromIni(&ini, "S0");
    EXPECT_EQ(c.address ? c.address : "", factory.getAddress());
    EXPECT_EQ(c.requestUnicast, factory.getRequestUnicast());
  }
}

}  // namespace
