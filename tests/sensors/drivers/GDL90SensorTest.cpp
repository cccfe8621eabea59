/*
 * Drives GDL90 sensors the way devices do, with framed messages sent over loopback sockets or a
 * pseudo-terminal, and checks the records, warnings and panel messages that follow. A test stores
 * its settings, creates the sensor, which reads them at that moment, sends bytes and calls Update,
 * where input is read and old data expires. Time comes from a clock the tests advance by hand, so
 * expiry after seconds needs no real waiting. Arrival over a socket does take real time, so the
 * helpers repeat Update up to a limit.
 */
#include "DiagnosticsCapture.h"
#include "GDL90Parser.h"
#include "GDL90SensorHarness.h"
#include "HeartbeatGDL90Message.h"
#include "TalosTemperatureMessage.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "UATUplink_Data.h"
#include "app/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <vector>

namespace {

// The serial test relies on two facts about this message: its frame is 11 bytes long, and it
// carries 53467 seconds since midnight, which is 14:51:07.
const Bytes HEARTBEAT = frames::documentHeartbeat();

// The cast is unchecked: the requested type and the record class must belong together, and a null
// record is not caught.
Traffic_Data& trafficOf(GDL90Sensor& sensor) { return *static_cast<Traffic_Data*>(sensor.getData(ISensorData::TRAFFIC)); }

// Gives -1000 when the sensor holds no valid temperature message, a value far from the 15 to 40
// the tests send, so a missing message cannot pass for a reading.
float keptTemperature(GDL90Sensor& sensor) {
  const auto* kept = static_cast<const TalosTemperatureMessage*>(sensor.getMsgIfValid(IGDL90Message::TALOS_TEMPERATURE, getSecs()));
  return kept ? kept->temperature : -1000;
}

}  // namespace

TEST_F(GDL90SensorTest, TrafficTargetsLiveTwentySecondsAfterTheirLastReport) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  set("port", port);
  auto sensor = create();
  LoopbackPeer device(SOCK_DGRAM);
  uint32_t previousUpdate = 0;
  for (int second = 0; second < 5; ++second) {
    ASSERT_TRUE(deliver(*sensor, device, port, frames::report(0xABCDEF, 47.5, -122.5, 5000, 123)));
    // Each refresh has its own time, so recorders and forwarders take every one.
    EXPECT_NE(sensor->lastTimeUpdated(ISensorData::TRAFFIC), 0u);
    EXPECT_NE(sensor->lastTimeUpdated(ISensorData::TRAFFIC), previousUpdate);
    previousUpdate = sensor->lastTimeUpdated(ISensorData::TRAFFIC);
    // The clock also moves after the fifth report, so the first target is already 1 s old when the
    // second one arrives.
    clock.advanceSecs(1);
  }
  // The same address of another address type is another target.
  Bytes other = frames::report(0xABCDEF, 47, 11, 3000, 90, 9, 0x14, "OTHER", 1);
  other[13] = 0xAE;  // accuracy 14
  ASSERT_TRUE(deliver(*sensor, device, port, other));
  const Traffic_Data& traffic = trafficOf(*sensor);
  ASSERT_EQ(traffic.traffic.size(), 2u);
  const TrafficElement& target = *traffic.traffic.at(0xABCDEF);
  EXPECT_EQ(target.icaoAddress, 0xABCDEFu);
  // Longitudes are kept from 0 to 360, so -122.5 is stored as 237.5. The tolerance is there
  // because the message carries angles as 24-bit steps of about 0.00002 degrees.
  EXPECT_NEAR(target.longitude, 360 - 122.5, 1e-4);
  EXPECT_NEAR(target.latitude, 47.5, 1e-4);
  EXPECT_EQ(target.altitude, 5000);
  EXPECT_EQ(target.velocity, 123);
  EXPECT_EQ(target.climbRate, 0);
  EXPECT_EQ(target.capabilityIndex, 100000);
  EXPECT_EQ(target.groundTrack, 45);
  EXPECT_EQ(target.name, "TEST");
  // The key holds the address type above the 24 address bits: type 1 with ABCDEF gives 0x1ABCDEF.
  // Type 0 leaves the bare address, as used for the first target.
  EXPECT_EQ(traffic.traffic.at((1u << 24) | 0xABCDEF)->capabilityIndex, 9);
  EXPECT_EQ(sensor->getWarning(ISensorData::TRAFFIC), ISensor::GOOD);

  // The first target was last heard 1 s before the other; exactly 20 s later it is still there.
  clock.advanceSecs(19);
  sensor->Update();
  EXPECT_EQ(trafficOf(*sensor).traffic.size(), 2u);
  // An Update that changes nothing reports time 0, so nobody records the same picture twice.
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::TRAFFIC), 0u);
  // Now the first target is 20.5 s old and goes, while the other, at 19.5 s, stays until the next
  // second.
  clock.advanceSecs(0.5);
  sensor->Update();
  EXPECT_EQ(trafficOf(*sensor).traffic.count(0xABCDEF), 0u);
  EXPECT_NE(sensor->lastTimeUpdated(ISensorData::TRAFFIC), 0u);  // the change is news for recorders
  clock.advanceSecs(1);
  sensor->Update();
  EXPECT_TRUE(trafficOf(*sensor).traffic.empty());
}

// Any sender may report any number of addresses: a million kept 288 MB and took 149 ms a frame.
TEST_F(GDL90SensorTest, TheTrafficPictureKeepsTheNearestTargets) {
  DiagnosticsCapture diagnostics;
  // Each run tests one ranking: by distance when the own position is known, by time of the last
  // report when it is not.
  for (const bool ownshipKnown : {true, false}) {
    SCOPED_TRACE(ownshipKnown ? "nearest to the ownship" : "last heard");
    auto sensor = create();
    GDL90Parser parser;
    // Feeds messages through a parser straight into the sensor. Sending thousands of datagrams
    // would be slow, and some could be lost, which would spoil the exact counts.
    const auto take = [&](const Bytes& message) {
      for (unsigned char byte : frames::frame(message))
        if (parser.parse(byte)) sensor->processReceivedGDL90Message(parser.decode(), getSecs());
    };
    // Message id 0x0A is the ownship report. It sits at the point the targets are counted from, so
    // target i lies 0.0005 * i degrees north of it.
    if (ownshipKnown) take(frames::report(0x111111, 47, 11, 3000, 100, 9, 0x0A));
    // Farthest and first heard first: the nearest come last.
    const uint32_t count = 10000;
    // Testing before decrementing lets the unsigned index run from 9999 down to 0 inclusive.
    for (uint32_t i = count; i-- > 0;) {
      take(frames::report(i, 47 + 0.0005 * i, 11, 3000, 100));
      // With a known position the clock stands still, so age cannot influence the ranking.
      // Otherwise each target is 1 ms younger than the one before, and the whole run takes 10 s,
      // short of the 20 s after which targets expire.
      clock.advanceMs(ownshipKnown ? 0 : 1);
    }
    sensor->Update();
    const Traffic_Data& traffic = trafficOf(*sensor);
    ASSERT_EQ(traffic.traffic.size(), GDL90Sensor::MAX_TRAFFIC_TARGETS);
    // Keys are unique and sorted, so 500 entries running from 0 to 499 can only be exactly the 500
    // nearest or latest targets.
    EXPECT_EQ(traffic.traffic.begin()->first, 0u);
    EXPECT_EQ(traffic.traffic.rbegin()->first, GDL90Sensor::MAX_TRAFFIC_TARGETS - 1);
    // 10000 targets less the 500 kept gives the 9500 in the message.
    EXPECT_NE(diagnostics.take().find("GDL90: 9500 traffic targets beyond the nearest 500 were dropped\n"),
              std::string::npos);
  }
}

TEST_F(GDL90SensorTest, TheConnectionComesAndGoesWithTheBytes) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  set("port", port);
  auto sensor = create();
  // Panel messages are filed under a pointer that serves only as a key. The sensor's connection
  // message uses its own address plus one, and the test has to form the same value.
  const void* owner = reinterpret_cast<const char*>(sensor.get()) + 1;
  LoopbackPeer device(SOCK_DGRAM);
  sensor->Update();
  EXPECT_EQ(sensor->getWarning(ISensorData::TRAFFIC), ISensor::WRONG);
  // A sensor that has not been connected yet must not announce a loss. count() is used because
  // operator[] would itself create the entry.
  EXPECT_EQ(panels.messages.count(owner), 0u);
  // The second round shows that a lost connection can come back and is announced again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(deliver(*sensor, device, port, frames::report(1, 47, 11, 1000, 100)));
    EXPECT_EQ(panels.messages[owner].text, L"Connection established.");
    EXPECT_EQ(panels.messages[owner].colour, 0);
    EXPECT_EQ(panels.messages[owner].durationMs, 10000);
    EXPECT_EQ(sensor->getWarning(ISensorData::TRAFFIC), ISensor::GOOD);
    EXPECT_EQ(sensor->getSensorDetails(), L" connected");
    clock.advanceSecs(2.5);
    // Update returns false because no bytes came, yet this same call notices the 2.5 s of silence
    // and posts the loss.
    EXPECT_FALSE(sensor->Update());
    EXPECT_EQ(panels.messages[owner].text, L"Connection lost.");
    EXPECT_EQ(panels.messages[owner].colour, 3);
    EXPECT_EQ(panels.messages[owner].durationMs, -1);
    for (ISensorData::Type type : sensor->getSupportedDataTypes()) EXPECT_EQ(sensor->getWarning(type), ISensor::WRONG);
    EXPECT_EQ(sensor->getSensorDetails(), L" disconnected");
  }
}

// A receiver on the network that is sent nothing announces its datagrams through its socket, so
// the main loop sleeps on it instead of polling; a Talos device, whose TCP port waits for clients,
// is polled.
TEST_F(GDL90SensorTest, ANetworkReceiverAnnouncesItsDatagramsThroughItsSocket) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  set("port", port);
  auto sensor = create();
  EXPECT_FALSE(sensor->pollsForInput());
  std::vector<int> handles;
  sensor->addInputHandles(handles);
  ASSERT_EQ(handles.size(), 1u);
  pollfd socket{handles[0], POLLIN, 0};
  // A zero timeout only asks for the present state: nothing is waiting before the peer sends.
  EXPECT_EQ(poll(&socket, 1, 0), 0);
  LoopbackPeer device(SOCK_DGRAM);
  device.sendTo(port, frames::frame(frames::report(1, 47, 11, 1000, 100)));
  EXPECT_EQ(poll(&socket, 1, 5000), 1);
  // No retry is needed here, since poll has already reported the datagram as readable.
  EXPECT_TRUE(sensor->Update());

  set("flavor", "Talos");
  set("talosUdpPort", loopback::freePort(SOCK_DGRAM));
  set("talosTcpPort", loopback::freePort(SOCK_STREAM));
  sensor = create();
  EXPECT_TRUE(sensor->pollsForInput());
}

TEST_F(GDL90SensorTest, UplinksAreInTheRecordDuringTheirFrameOnly) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  set("port", port);
  auto sensor = create();
  LoopbackPeer device(SOCK_DGRAM);
  // The message is one id byte, three bytes of reception time and 432 bytes of payload.
  Bytes uplink(436, 0x5A);
  uplink[0] = 0x07;
  ASSERT_TRUE(deliver(*sensor, device, port, uplink));
  // The reference is taken once and read again after the next Update, so it also shows that the
  // sensor empties this record in place.
  const auto& record = *static_cast<UATUplink_Data*>(sensor->getData(ISensorData::UAT_UPLINK));
  ASSERT_EQ(record.packages.size(), 1u);
  // The four leading bytes are stripped: 436 - 4 = 432.
  EXPECT_EQ(record.packages[0].data, Bytes(432, 0x5A));
  EXPECT_FALSE(record.packages[0].isDownlink);
  EXPECT_NE(sensor->lastTimeUpdated(ISensorData::UAT_UPLINK), 0u);
  // No new bytes are waiting; the Update alone ends the frame and removes the package.
  sensor->Update();
  EXPECT_TRUE(record.packages.empty());
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::UAT_UPLINK), 0u);
}

TEST_F(GDL90SensorTest, TalosTakesARepeatedMessageOnceAndItsNewestTCPClient) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  const unsigned short second = loopback::freePort(SOCK_DGRAM);
  const unsigned short tcp = loopback::freePort(SOCK_STREAM);
  set("port", port);
  set("flavor", "Talos");
  set("talosUdpPort", second);
  set("talosTcpPort", tcp);
  auto sensor = create();
  EXPECT_EQ(sensor->getName(), "Talos Verovaza Device");
  LoopbackPeer device(SOCK_DGRAM);
  ASSERT_TRUE(deliver(*sensor, device, port, frames::talos(0x41, 1, 7.0, {20}, 21)));
  // The first reading is taken whole, as there is no earlier one to blend it with.
  EXPECT_EQ(keptTemperature(*sensor), 20);
  // The same time stamp over the second port is a repetition; a later one is blended in.
  ASSERT_TRUE(deliver(*sensor, device, second, frames::talos(0x41, 1, 7.0, {30}, 21)));
  EXPECT_EQ(keptTemperature(*sensor), 20);
  ASSERT_TRUE(deliver(*sensor, device, second, frames::talos(0x41, 1, 7.5, {30}, 21)));
  // The new reading weighs 0.3 and the kept one 0.7: 9 + 14 = 23.
  EXPECT_FLOAT_EQ(keptTemperature(*sensor), 0.3f * 30 + 0.7f * 20);

  LoopbackPeer first(SOCK_STREAM);
  ASSERT_TRUE(first.connectTo(tcp));
  first.write(frames::frame(frames::talos(0x41, 1, 8, {40}, 21)));
  ASSERT_TRUE(receive(*sensor));
  // The blend continues across transports, so the TCP reading builds on the 23 from UDP: 12 + 16.1
  // = 28.1.
  EXPECT_FLOAT_EQ(keptTemperature(*sensor), 0.3f * 40 + 0.7f * (0.3f * 30 + 0.7f * 20));
  LoopbackPeer replacement(SOCK_STREAM);
  ASSERT_TRUE(replacement.connectTo(tcp));
  // The first client is dropped during an Update, so the sensor has to keep running until that
  // client sees the end of its connection. Only then does the replacement write.
  EXPECT_TRUE(updateUntil(*sensor, [&first] { return first.closedByPeer(1); }));
  replacement.write(frames::frame(frames::talos(0x41, 1, 9, {40}, 21)));
  ASSERT_TRUE(receive(*sensor));
}

TEST_F(GDL90SensorTest, TalosTakesDataOnlyFromTheAddressOfItsSettings) {
  DiagnosticsCapture diagnostics;
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  const unsigned short tcp = loopback::freePort(SOCK_STREAM);
  set("port", port);
  set("flavor", "Talos");
  set("talosUdpPort", loopback::freePort(SOCK_DGRAM));
  set("talosTcpPort", tcp);
  set("talosAddress", "127.0.0.2");
  auto sensor = create();
  // The whole 127.x.x.x range is loopback on Linux, which lets one machine play both the stranger
  // and the configured device.
  LoopbackPeer stranger(SOCK_DGRAM, "127.0.0.1");
  stranger.sendTo(port, frames::frame(HEARTBEAT));
  LoopbackPeer strangerClient(SOCK_STREAM, "127.0.0.1");
  ASSERT_TRUE(strangerClient.connectTo(tcp));
  strangerClient.write(frames::frame(HEARTBEAT));
  // The stranger can connect, because the system completes the handshake before the sensor sees
  // the address; the refusal shows as a close during an Update.
  EXPECT_TRUE(updateUntil(*sensor, [&strangerClient] { return strangerClient.closedByPeer(1); }));
  // Refused bytes must not count as a sign of life, whether they came by datagram or TCP.
  EXPECT_FALSE(sensor->isConnected());
  const std::string refusals = diagnostics.take();
  // The datagram's sender appears in IPv4-mapped IPv6 form, while the settings give plain IPv4, so
  // the comparison has to treat both forms as the same address.
  EXPECT_NE(refusals.find("refused input: a datagram from ::ffff:127.0.0.1: only 127.0.0.2 is accepted"), std::string::npos);
  EXPECT_NE(refusals.find("TCP connection from 127.0.0.1 refused"), std::string::npos);

  LoopbackPeer talos(SOCK_DGRAM, "127.0.0.2");
  ASSERT_TRUE(deliver(*sensor, talos, port, HEARTBEAT));
  LoopbackPeer talosClient(SOCK_STREAM, "127.0.0.2");
  ASSERT_TRUE(talosClient.connectTo(tcp));
  talosClient.write(frames::frame(frames::talos(0x41, 1, 1, {15}, 21)));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(keptTemperature(*sensor), 15);
}

TEST_F(GDL90SensorTest, LevilGetsTheGPRMBSentenceOnceASecondWhereTheSettingsSay) {
  LoopbackPeer autopilotInput(SOCK_DGRAM);
  set("port", loopback::freePort(SOCK_DGRAM));
  set("flavor", "Levil");
  set("levilAddress", "127.0.0.1");
  set("levilPort", autopilotInput.port());
  auto sensor = create();
  // The first Update sends at once, without any device having been heard.
  sensor->Update();
  const Bytes framed = autopilotInput.receive();
  GDL90Parser parser;
  ASSERT_EQ(frames::parse(parser, framed).size(), 1u);
  // Nine bytes precede the sentence, the frame flag and an eight-byte header; three follow it, two
  // of checksum and the closing flag.
  const std::string sentence(parser.getRawData() + 9, parser.getRawData() + parser.getRawDataSize() - 3);
  // The last header byte is the sentence length, so a sentence must stay below 256 bytes.
  EXPECT_EQ(Bytes(parser.getRawData() + 1, parser.getRawData() + 9),
            (Bytes{0x4C, 0x45, 0x0B, 0x09, 0, 0, 0, static_cast<unsigned char>(sentence.size())}));
  // V is the NMEA status for data that is not valid.
  EXPECT_EQ(sentence.compare(0, 9, "$GPRMB,V,"), 0) << sentence;
  EXPECT_EQ(sentence.substr(sentence.size() - 2), "\r\n");
  // Only GPRMB, and not again within the second.
  clock.advanceSecs(0.5);
  sensor->Update();
  // Silence can only be shown by letting a wait run out, so this one is cut to 50 ms.
  EXPECT_TRUE(autopilotInput.receive(50).empty());
  // 0.5 s + 0.6 s = 1.1 s since the last sentence, just past the one-second interval.
  clock.advanceSecs(0.6);
  sensor->Update();
  EXPECT_FALSE(autopilotInput.receive().empty());

  // An address that is no IPv4 address sends nothing anywhere.
  DiagnosticsCapture diagnostics;
  set("levilAddress", "levil.local");
  // The address is checked on creation: the complaint is there before any Update.
  sensor = create();
  EXPECT_NE(diagnostics.take().find("The Levil address \"levil.local\" is no IPv4 address"), std::string::npos);
}

TEST_F(GDL90SensorTest, ASerialDeviceIsReadAndWrittenThroughItsPort) {
  PseudoTerminal device;
  ASSERT_TRUE(device.isOpen());
  set("useSerial", "1");
  set("deviceNode", device.path());
  set("baudRate", "230400");
  set("flavor", "Levil");
  RecordingGDL90UI* ui = nullptr;
  auto sensor = createWithUI(ui);
  EXPECT_TRUE(ui->messages.empty());
  // The length is passed because the frame contains zero bytes, the heartbeat's id among them, and
  // a plain C string would end at the first.
  device.write(std::string(reinterpret_cast<const char*>(frames::frame(HEARTBEAT).data()), 11));
  ASSERT_TRUE(receive(*sensor));
  const auto* heartbeat =
      static_cast<const HeartbeatGDL90Message*>(sensor->getMsgIfValid(IGDL90Message::HEARTBEAT, getSecs()));
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_EQ(heartbeat->secondsSinceMidnight, 53467u);
  // The Levil frames go out through the same port.
  const std::string written = device.readAvailable();
  ASSERT_FALSE(written.empty());
  // The comparison stops after five bytes because zeros follow in the header, and a literal read
  // as a C string would end there.
  EXPECT_EQ(written.compare(0, 5, "\x7E\x4C\x45\x0B\x09"), 0);

  set("deviceNode", tmp.file("no-such-device"));
  // The sensor owns its screens, so the old pointer dies with the old sensor; this call sets it to
  // the new recorder.
  sensor = createWithUI(ui);
  EXPECT_EQ(ui->messages, std::vector<std::wstring>{L"Error while opening the device node."});
  EXPECT_FALSE(sensor->Update());
}

TEST_F(GDL90SensorTest, CalibrationNeedsAConnectedDevice) {
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  set("port", port);
  RecordingGDL90UI* ui = nullptr;
  auto sensor = createWithUI(ui);
  // The result is true even when calibration is refused. Only the message and the counter tell the
  // two cases apart.
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(ui->messages, std::vector<std::wstring>{L"Error: GDL90 interface in use but no GDL90 device connected."});
  EXPECT_EQ(ui->calibrations, 0);
  LoopbackPeer device(SOCK_DGRAM);
  ASSERT_TRUE(deliver(*sensor, device, port, HEARTBEAT));
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(ui->calibrations, 1);
  // The recording screen adds 1 to the roll offset, which reaches the sensor because it passes its
  // own calibration by reference.
  EXPECT_EQ(sensor->getCalibration().rollOffset, 1);
}
