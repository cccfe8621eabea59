#include "Altitude_Data.h"
#include "DiagnosticsCapture.h"
#include "HubFixture.h"
#include "IPv4TCPSocket.h"
#include "IRPCValue.h"
#include "ITerrainManager.h"
#include "LambdaCallReceiver.h"
#include "RPCSensor.h"
#include "RPCSensorFactory.h"
#include "ZSocket.h"
#include "redrawRequest.h"
#include "foundation/RPCTestPeers.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>

namespace {

class FakeTerrain : public ITerrainManager {
 public:
  void Update() override {}
  void setPauseThreadRequest(bool) override {}
  void pauseThread(bool) override {}
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override {}
  float getCurrentElevation(bool) override { return elevation; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}
  float elevation = 120;
};

// A network sensor connected to a peer on loopback that speaks compressed JSON-RPC, as a flight
// computer does; the peer records what the sensor notifies.
class RPCSensorTest : public HubTest {
 protected:
  RPCSensorTest() {
    makeHub();
    sensor = std::make_unique<RPCSensor>(
        hub->driverServices(), [this] { return withTerrain ? &terrain : nullptr; }, RPCSensor::GENERIC, "127.0.0.1",
                            listener.port);
    peer.registerCallReceiver("updateAltitudeAGL", &recorder);
    peer.registerCallReceiver("updateEvent", &recorder);
  }
  ~RPCSensorTest() override {
    sensor.reset();
    peer.disconnect();
  }

  // Runs both ends until the condition holds (a bounded time).
  bool pump(const std::function<bool()>& done) {
    return rpctest::pumpUntil(peer, [&] {
      sensorUpdated = sensor->Update() || sensorUpdated;
      return done();
    });
  }
  void connect() {
    sensor->Update();
    const int accepted = listener.accept();
    ASSERT_GE(accepted, 0);
    ASSERT_TRUE(peer.useSocket(new ZSocket(new IPv4TCPSocket(accepted), 1048576, 1048576, 9, true), 60000, UINT_MAX));
    // The first update also sent a height, while the connection was being made: once it has
    // arrived, each height the peer receives is the one of the latest due update.
    ASSERT_TRUE(pump([this] {
      return sensor->getConnectionState() == IRPCClient::STATE_CONNECTED && !heights.empty();
    }));
    ASSERT_EQ(heights.size(), 1u);
  }
  // Lets 40 ms pass and waits for the next height the sensor sends.
  double nextHeight() {
    const size_t before = heights.size();
    clock.advanceMs(40);
    pump([&] { return heights.size() > before; });
    return heights.size() > before ? heights.back() : 0;
  }
  void send(const char* method, IRPCValue* parameter) {
    peer.callRemoteProcedure(method, {parameter}, nullptr, 0, true);
  }

  rpctest::Listener listener;
  FakeTerrain terrain;
  bool withTerrain = true;
  std::unique_ptr<RPCSensor> sensor;
  JSONRPC2Client peer{false, false};
  std::vector<double> heights;
  std::vector<long> events;
  bool sensorUpdated = false;
  LambdaCallReceiver recorder{[this](const std::string& method, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    if (method == "updateAltitudeAGL" && params.size() == 1 && params[0]->getType() == IRPCValue::TYPE_DOUBLE)
      heights.push_back(static_cast<DoubleValue*>(params[0])->value);
    if (method == "updateEvent" && params.size() == 1 && params[0]->getType() == IRPCValue::TYPE_INTEGER)
      events.push_back(static_cast<IntegerValue*>(params[0])->value);
    return nullptr;
  }};
};

}  // namespace

TEST_F(RPCSensorTest, NothingCountsBeforeThePeerSaysHowGoodItIs) {
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    EXPECT_EQ(sensor->getWarning(static_cast<ISensorData::Type>(t)), ISensor::WRONG) << t;
    EXPECT_EQ(sensor->lastTimeUpdated(static_cast<ISensorData::Type>(t)), 0u) << t;
  }
  EXPECT_FALSE(sensor->Update());
  takeRedrawRequest();
  connect();
  // Connected, but the overall level starts at WRONG; the levels changed all the same.
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::WRONG);

  ObjectValue* data = new ObjectValue();
  data->values["altitude"] = new DoubleValue(500.5);
  data->values["warningLevel"] = new IntegerValue(0);
  send("updateSensorData", data);
  ASSERT_TRUE(pump([this] { return sensorUpdated; }));
  EXPECT_EQ(static_cast<Altitude_Data*>(sensor->getData(ISensorData::ALTITUDE))->altitude, 500.5);
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::GOOD);
  EXPECT_EQ(sensor->getWarning(ISensorData::AIR_SPEED), ISensor::WRONG);
  // The next update brings nothing new.
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::ALTITUDE), 0u);

  // The warning lamp tells the peer.
  EXPECT_TRUE(sensor->OnWarningLampClick());
  ASSERT_TRUE(pump([this] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<long>{0});

  // The peer falls silent: after 4 s the connection is given up, the data is WRONG and the records stay.
  peer.disconnect();
  clock.advanceSecs(4.5);
  takeRedrawRequest();
  ASSERT_TRUE(pump([this] { return sensor->getConnectionState() != IRPCClient::STATE_CONNECTED; }));
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::WRONG);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_EQ(static_cast<Altitude_Data*>(sensor->getData(ISensorData::ALTITUDE))->altitude, 500.5);
}

TEST_F(RPCSensorTest, TellsThePeerTheHeightAboveTheTerrainEvery33Ms) {
  connect();
  // Before any flight data the altitude is 0.
  EXPECT_EQ(nextHeight(), -120);
  ObjectValue* data = new ObjectValue();
  data->values["altitude"] = new DoubleValue(500.0);
  send("updateSensorData", data);
  ASSERT_TRUE(pump([this] { return sensorUpdated; }));
  EXPECT_EQ(nextHeight(), 380);

  // Not again within 33 ms: the next height is the one of the time after them (a height sent
  // too early would arrive first, and be the old one).
  const size_t sent = heights.size();
  clock.advanceMs(20);
  sensor->Update();
  terrain.elevation = 100;
  clock.advanceMs(14);
  ASSERT_TRUE(pump([&] { return heights.size() > sent; }));
  EXPECT_EQ(heights.size(), sent + 1);
  EXPECT_EQ(heights.back(), 400);

  terrain.elevation = std::numeric_limits<float>::infinity();
  EXPECT_EQ(nextHeight(), -100000);
  withTerrain = false;
  EXPECT_EQ(nextHeight(), -100000);
}

TEST_F(RPCSensorTest, AnAddressThatIsNoAddressIsNeverConnectedTo) {
  DiagnosticsCapture diagnostics;
  RPCSensor nowhere(hub->driverServices(), nullptr, RPCSensor::GENERIC, "localhost", listener.port);
  EXPECT_EQ(diagnostics.take(),
            "RPCSensor: the peer address \"localhost\" is no IPv4 address: no connection is made\n");
  clock.advanceSecs(1);
  nowhere.Update();
  EXPECT_EQ(nowhere.getConnectionState(), IRPCClient::STATE_IDLE);
  EXPECT_EQ(listener.accept(0.05), -1);
  // Nothing is notified either, and nothing is said about it every 33 ms.
  clock.advanceSecs(1);
  nowhere.Update();
  EXPECT_EQ(diagnostics.take(), "");
}

TEST_F(RPCSensorTest, TheFactoryReadsAddressPortAndFlavor) {
  RPCSensorFactory factory(hub->driverServices(), nullptr, nullptr);
  const struct {
    const char* key;
    const char* value;
    uint16_t port;
  } ports[] = {{"other", "", 48753}, {"port", "4711", 4711}, {"port", "abc", 48753}, {"port", "70000", 48753}};
  for (const auto& p : ports) {
    IniFile ini;
    ini.set("S1", p.key, p.value);
    factory.loadSetupFromIni(&ini, "S1");
    EXPECT_EQ(factory.getPort(), p.port) << p.value;
    EXPECT_EQ(factory.getAddress(), "127.0.0.1");
    EXPECT_EQ(factory.getFlavorName(), "Generic");
  }
  const struct {
    const char* name;
    RPCSensor::Flavor flavor;
  } flavors[] = {{"Generic", RPCSensor::GENERIC},
                 {"Elektra Solar", RPCSensor::ELEKTRA_SOLAR},
                 {"generic", RPCSensor::ELEKTRA_SOLAR},
                 {"", RPCSensor::ELEKTRA_SOLAR}};
  for (const auto& f : flavors) EXPECT_EQ(RPCSensor::flavorOf(f.name), f.flavor) << f.name;

  IniFile ini;
  ini.set("S1", "ipAddress", "10.1.2.3");
  ini.set("S1", "flavor", "Elektra Solar");
  factory.loadSetupFromIni(&ini, "S1");
  std::unique_ptr<ISensor> made(factory.Create());
  auto& rpc = static_cast<RPCSensor&>(*made);
  EXPECT_EQ(rpc.getFlavor(), RPCSensor::ELEKTRA_SOLAR);
  EXPECT_EQ(rpc.getName(), "RPCSensor");
  EXPECT_TRUE(rpc.isUsableForAutomaticLogging());
  const std::vector<ISensorData::Type> types = factory.getSupportedDataTypes();
  EXPECT_EQ(types.size(), 19u);
  for (ISensorData::Type unsupported : {ISensorData::RAW, ISensorData::UAT_UPLINK, ISensorData::ENGINE_DATA}) {
    EXPECT_EQ(std::find(types.begin(), types.end(), unsupported), types.end());
    EXPECT_FALSE(rpc.isDataTypeSupported(unsupported));
    EXPECT_NE(rpc.getData(unsupported), nullptr);
  }
  EXPECT_EQ(rpc.getSupportedDataTypes(), types);
}
