/*
 * Drives the fusion client, the radio client and the discovery against a fake unit on loopback
 * sockets. Helpers build records, status reports and texts as the unit sends them; the fixture
 * ties clock, panels, record factories and fake unit together through WifiUnitServices. Commands
 * travel over TCP and are read back with commandsUntil(), while data travels as datagrams that a
 * client takes in when its Update() runs. Time-outs are reached by moving the clock, but a link
 * changes its state outside Update(), so the tests wait for that state before they go on.
 */
#include "Attitude_Data.h"
#include "FakeWifiUnit.h"
#include "LocGs_Data.h"
#include "ManualClock.h"
#include "RadioClient.h"
#include "SensorDataFactories.h"
#include "SensorFusionClient.h"
#include "ThreadStates.h"
#include "WifiUnitDiscovery.h"
#include "sensors/HubFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace {

FrameBytes bodyOf(ISensorData& record) {
  int size = 0;
  const auto* body = static_cast<const uint8_t*>(record.serialize(&size));
  return FrameBytes(body, body + size);
}

FrameBytes withFront(std::initializer_list<uint8_t> front, const FrameBytes& rest) {
  FrameBytes payload(front);
  payload.insert(payload.end(), rest.begin(), rest.end());
  return payload;
}

// A fusion record is the type byte, then the body; radioRecord() puts the radio's index before the
// type.
FrameBytes fusionRecord(ISensorData& record) {
  return wififrame::make(wififrame::RECORD, withFront({static_cast<uint8_t>(record.getType())}, bodyOf(record)));
}

FrameBytes radioRecord(uint8_t radio, ISensorData& record) {
  return wififrame::make(wififrame::RECORD,
                         withFront({radio, static_cast<uint8_t>(record.getType())}, bodyOf(record)));
}

FrameBytes countedText(const std::string& text) {
  FrameBytes payload;
  wififrame::append(payload, static_cast<uint32_t>(text.size()));
  payload.insert(payload.end(), text.begin(), text.end());
  return payload;
}

FrameBytes fusionStatus(bool gyroDone, uint8_t version, double pitch, double yaw, double roll,
                        std::initializer_list<uint8_t> typeLevelPairs) {
  FrameBytes payload{gyroDone ? uint8_t{1} : uint8_t{0}, version, 0, 0, 0, 0};
  for (double angle : {pitch, yaw, roll}) wififrame::append(payload, angle);
  payload.insert(payload.end(), typeLevelPairs);
  return wififrame::make(wififrame::STATUS, payload);
}

// Per radio: capability values, used capability, frequency.
FrameBytes radioStatus(std::initializer_list<std::tuple<uint64_t, uint8_t, uint64_t>> radios) {
  // The values are grouped by field, not by radio. For two radios that is 1 count byte, 16 bytes
  // of capabilities, 2 of used capability and 16 of frequencies, 35 together.
  FrameBytes payload{static_cast<uint8_t>(radios.size())};
  for (const auto& r : radios) wififrame::append(payload, std::get<0>(r));
  for (const auto& r : radios) payload.push_back(std::get<1>(r));
  for (const auto& r : radios) wififrame::append(payload, std::get<2>(r));
  return wififrame::make(wififrame::DETAILS_OR_RADIO_STATUS, payload);
}

std::string clientTextOf(const FrameBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Attitude_Data attitudeRolled(double m01) {
  Attitude_Data attitude;
  attitude.matrix.m01 = m01;
  return attitude;
}

// Owns what a client is given. services points to panels and its factory captures this, so a
// client must go before the fixture does; those made in a test body are locals and do.
class WifiUnitClients : public ::testing::Test {
 protected:
  WifiUnitClients() {
    records.addStandardFactories();
    services.panels = &panels;
    services.createRecord = [this](ISensorData::Type type) { return records.createSensorData(type); };
    services = unit.ports(services);
  }

  // A client made while the unit announces itself from the address.
  std::unique_ptr<SensorFusionClient> discoveredClient(const char* announcer, const std::string& known) {
    // A single datagram sent before the client has bound its discovery port would be lost, hence
    // the repetition from a second thread while the constructor runs. The flag is atomic because
    // both threads use it, and the join keeps the thread from outliving the locals it refers to.
    std::atomic<bool> made{false};
    std::thread announcing([&] {
      // Until the client heard it, bounded by the client's construction.
      while (!made) {
        unit.announce(announcer);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    auto client = std::make_unique<SensorFusionClient>(services, nullptr, known);
    made = true;
    announcing.join();
    return client;
  }

  // Without discovery, connected to the fusion service.
  std::unique_ptr<SensorFusionClient> connectedClient() {
    // 70000 is beyond the 16-bit port range. It is written to the fixture's own services, so a
    // client made later in the same test goes without discovery too.
    services.discoveryPort = 70000;
    auto client = std::make_unique<SensorFusionClient>(services, nullptr, "127.0.0.1");
    EXPECT_TRUE(unit.fusionService.accept());
    EXPECT_TRUE(stepUntil([] {}, [&] { return client->isLinkConnected(); }));
    return client;
  }

  // What the service got until it has the bytes of the frames (keep-alives taken out).
  std::string commandsUntil(LoopbackBox& service, size_t bytes) {
    // Bytes are collected first and keep-alives removed from the whole, since one may arrive split
    // over two receives. Nothing is reported here when the bytes fail to come: the caller gets a
    // shorter text and its comparison fails. Each call starts empty, so what an earlier call took
    // does not come back.
    std::string got;
    const std::string keepAlive = clientTextOf(wififrame::keepAlive());
    stepUntil([&] { got += service.receive(10); },
              [&] {
                for (size_t at; (at = got.find(keepAlive)) != std::string::npos;) got.erase(at, keepAlive.size());
                return got.size() >= bytes;
              });
    return got;
  }

  bool update(SensorFusionClient& client) {
    // Text found afterwards stems from this pass. duration and warning are not reset and keep what
    // an earlier pass wrote.
    message.clear();
    return client.Update(message, duration, warning);
  }

  std::wstring messageOf(const void* owner) const {
    const auto found = panels.messages.find(owner);
    return found == panels.messages.end() ? L"" : found->second.text;
  }

  ManualClock clock{100.0};
  SensorDataFactories records;
  FakePanels panels;
  FakeWifiUnit unit;
  WifiUnitServices services;
  std::string message;
  int duration = 0;
  bool warning = false;
};

}  // namespace

TEST_F(WifiUnitClients, FusionClientFindsTheUnitTakesItsDataAndTellsOfSilenceAndReturn) {
  auto client = discoveredClient("127.0.0.1", "127.0.0.1");
  EXPECT_EQ(client->getIPAddress(), "127.0.0.1");
  EXPECT_EQ(panels.find(L"Hint: "), L"Hint: Enter 127.0.0.1 in your browsers address line for Brimolith configuration.");
  ASSERT_TRUE(unit.fusionService.accept());
  // A frame without payload is 10 bytes long, so this waits for one frame.
  EXPECT_EQ(commandsUntil(unit.fusionService, 10), clientTextOf(wififrame::make(wififrame::ADD_LISTENER)));

  // No datagram yet: the unit counts as gone, every value as wrong.
  EXPECT_FALSE(update(*client));
  EXPECT_EQ(messageOf(client.get()), L"Warning: External Brimolith disconnected.");
  EXPECT_EQ(panels.messages[client.get()].colour, IPanelNotices::ALERT);
  EXPECT_EQ(panels.messages[client.get()].durationMs, -1);
  EXPECT_EQ(client->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);

  Attitude_Data attitude = attitudeRolled(0.25);
  unit.sendFusion(fusionRecord(attitude));
  ASSERT_TRUE(update(*client));
  ASSERT_NE(client->getData(ISensorData::ATTITUDE), nullptr);
  EXPECT_EQ(static_cast<Attitude_Data*>(client->getData(ISensorData::ATTITUDE))->matrix.m01, 0.25);
  EXPECT_EQ(client->getSupportedDataTypes(), std::vector<ISensorData::Type>{ISensorData::ATTITUDE});
  EXPECT_EQ(messageOf(client.get()).substr(0, 29), L"External Brimolith connected.");
  FrameBytes speed;
  wififrame::append(speed, 120.0);
  EXPECT_EQ(commandsUntil(unit.fusionService, 18), clientTextOf(wififrame::make(wififrame::FALLBACK_SPEED, speed)))
      << "the fallback speed again for the returned unit";

  // Another host's datagrams feed nothing.
  Attitude_Data forged = attitudeRolled(-0.5);
  unit.sendFusion(fusionRecord(forged), "127.0.0.2");
  EXPECT_FALSE(update(*client));
  EXPECT_EQ(static_cast<Attitude_Data*>(client->getData(ISensorData::ATTITUDE))->matrix.m01, 0.25);

  // The last good datagram came at 100.0. At 101.9 the silence is still short enough; at 102.1 it
  // has passed the limit.
  clock.advanceSecs(1.9);
  update(*client);
  EXPECT_FALSE(client->isDisconnected());
  clock.advanceSecs(0.2);
  update(*client);
  EXPECT_EQ(messageOf(client.get()), L"Warning: External Brimolith disconnected.");
  EXPECT_EQ(client->getSensorDetails(), "External Brimolith: DISCONNECTED\n");
  EXPECT_EQ(client->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
  const int told = panels.setCount;
  update(*client);
  EXPECT_EQ(panels.setCount, told) << "told once";

  // The silent command link went down too; the client connects again and registers anew.
  ASSERT_TRUE(stepUntil([] {}, [&] { return !client->isLinkConnected(); }));
  // The pause before the next attempt starts when the link goes down, so the clock is moved after
  // that was seen; moved earlier, the step could be spent before the pause begins.
  clock.advanceSecs(1.5);
  ASSERT_TRUE(unit.fusionService.accept());
  EXPECT_EQ(commandsUntil(unit.fusionService, 10), clientTextOf(wififrame::make(wififrame::ADD_LISTENER)));
  ASSERT_TRUE(stepUntil([] {}, [&] { return client->isLinkConnected(); }));
  unit.sendFusion(fusionRecord(attitude));
  EXPECT_TRUE(update(*client));
  EXPECT_EQ(messageOf(client.get()).substr(0, 29), L"External Brimolith connected.");
}

TEST_F(WifiUnitClients, AnAnnouncementFromAnotherAddressIsShownAndDecidesWhoseDataCount) {
  auto client = discoveredClient("127.0.0.2", "127.0.0.1");
  EXPECT_EQ(client->getIPAddress(), "127.0.0.2");
  const std::wstring shown = panels.find(L"Warning: The Brimolith answered from 127.0.0.2, not from 127.0.0.1.");
  EXPECT_NE(shown.find(L"Hint: Enter 127.0.0.2 in your browsers"), std::wstring::npos) << std::string(shown.begin(), shown.end());
  update(*client);
  Attitude_Data attitude = attitudeRolled(0.5);
  // The same frame goes out from two senders, so the source address alone decides between the two
  // results.
  unit.sendFusion(fusionRecord(attitude), "127.0.0.1");
  EXPECT_FALSE(update(*client)) << "the address it was given counts no more";
  unit.sendFusion(fusionRecord(attitude), "127.0.0.2");
  EXPECT_TRUE(update(*client));
}

TEST(WifiUnitDiscovery, TakesTheFirstSenderThatNamesTheUnitOnly) {
  ManualClock clock(100.0);
  FakeWifiUnit unit;
  WifiUnitServices services = unit.ports({});
  WifiUnitDiscovery discovery(static_cast<unsigned short>(services.discoveryPort));
  ASSERT_TRUE(discovery.isBound());
  unit.announce("127.0.0.2", "some other device");
  unit.announce("127.0.0.3", "Vantrel-Brimolith");
  unit.announce("127.0.0.4", "Vantrel-Brimolith");
  EXPECT_EQ(discovery.waitForAnnouncement(2.0), "127.0.0.3");
  EXPECT_EQ(discovery.waitForAnnouncement(2.0), "127.0.0.4");
  // The name is cut short here. It may stand in the middle of an announcement, as in the fake's
  // default text, but must be complete.
  unit.announce("127.0.0.2", "Vantrel-Brim");
  EXPECT_EQ(discovery.waitForAnnouncement(0.0), "") << "nothing when the time is up";

  // A wait sleeps until its end by the clock; a clock moved past that end ends it.
  const std::set<pid_t> before = threadstates::threadIds();
  // The start value differs from the empty answer expected, so the thread must have written it. It
  // is read after join(), when no other thread touches it.
  std::string heard = "-";
  std::thread waiter([&] { heard = discovery.waitForAnnouncement(60.0); });
  const pid_t waiting = threadstates::startedSince(before);
  EXPECT_TRUE(threadstates::waitUntilAsleep(waiting));
  EXPECT_GT(threadstates::waitLimitMsOf(waiting), 50000);
  clock.advanceSecs(61.0);
  waiter.join();
  EXPECT_EQ(heard, "");
}

TEST_F(WifiUnitClients, FusionClientReadsStatusDetailsAndMessagesAndDropsWhatDoesNotHold) {
  auto client = connectedClient();
  update(*client);
  Attitude_Data attitude;
  LocGs_Data localizer(true);
  FrameBytes wrongSum = fusionRecord(localizer);
  // One bit changes in the first of the five bytes behind the payload, so the sum no longer fits
  // the frame.
  wrongSum[wrongSum.size() - 5] ^= 1;
  // One byte short of the installation angles' end.
  const FrameBytes shortStatus = wififrame::make(wififrame::STATUS, FrameBytes(29, 9));
  FrameBytes messagePayload{1};
  wififrame::append(messagePayload, int32_t{4000});
  const FrameBytes text = countedText("Calibrate me");
  messagePayload.insert(messagePayload.end(), text.begin(), text.end());
  FrameBytes overlong = countedText("details");
  overlong[0] = 200;

  // The frames wait in the socket and one Update() takes them in this order. The short status and
  // the overlong text follow good ones of their kind, so accepting them would show: the version
  // would turn from 3 into 9, and the firmware line would be replaced.
  for (const FrameBytes& frame :
       {fusionRecord(localizer), fusionRecord(attitude), wrongSum, wififrame::make(wififrame::RECORD, {25, 0, 0}),
        fusionStatus(true, 3, 1.5, 2.5, 3.5, {1, 0, 16, 2, 30, 0, 4, 0, 4, 7}), shortStatus,
        wififrame::make(wififrame::DETAILS_OR_RADIO_STATUS, countedText("Firmware 2.1\n")),
        wififrame::make(wififrame::DETAILS_OR_RADIO_STATUS, overlong), wififrame::make(wififrame::MESSAGE, messagePayload)})
    unit.sendFusion(frame);
  EXPECT_TRUE(update(*client));
  EXPECT_EQ(client->getSupportedDataTypes(), (std::vector<ISensorData::Type>{ISensorData::LOCALIZER, ISensorData::ATTITUDE}))
      << "in the order of their first record";
  // Counts the frame with the wrong sum. The unusable record, status and text came in intact
  // frames and are passed over without being counted.
  EXPECT_EQ(client->droppedFrames(), 1u);
  EXPECT_TRUE(client->manualGyroCalibrationDone());
  EXPECT_EQ(client->getCalibrationVersion(), 3);
  EXPECT_EQ(client->getInstallationCalibration(), irr::core::vector3d<double>(1.5, 2.5, 3.5));
  EXPECT_EQ(client->getWarning(ISensorData::ATTITUDE), ISensor::GOOD);
  EXPECT_EQ(client->getWarning(ISensorData::LOCALIZER), ISensor::WRONG);
  // Type 4 comes twice: level 0 is taken, then 7 is ignored and leaves the 0 in place.
  EXPECT_EQ(client->getWarning(ISensorData::POSITION), ISensor::GOOD) << "a level past WRONG is no level";
  EXPECT_EQ(client->getSensorDetails(), "External Brimolith:\nFirmware 2.1\n");
  EXPECT_EQ(message, "Calibrate me");
  EXPECT_EQ(duration, 4000);
  EXPECT_TRUE(warning);
}

TEST_F(WifiUnitClients, FusionClientSendsCommandsAsTheUnitReadsThem) {
  auto client = connectedClient();
  commandsUntil(unit.fusionService, 10);
  // doGenericOp() takes a struct, a string and a null pointer in the same place, so the op number
  // alone tells what is behind it, and the members' order and types must match what the client
  // reads.
  struct AutopilotLink {
    uint32_t baudRate;
    bool direct;
  } autopilot{38400, true};
  std::string sentences = "$GPRMB,A*00\r\n";
  double angles[3] = {1.0, -2.0, 0.5};
  EXPECT_EQ(client->doGenericOp(0, &autopilot), 0);
  EXPECT_EQ(client->doGenericOp(1, &sentences), 0);
  // An unknown op returns -1 and sends nothing, or the bytes compared below would differ.
  EXPECT_EQ(client->doGenericOp(3, &sentences), -1);
  client->OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, angles, 3);
  EXPECT_EQ(client->doGenericOp(2, nullptr), 0);

  FrameBytes setup;
  wififrame::append(setup, uint32_t{38400});
  setup.push_back(1);
  FrameBytes calibration{1, 3};
  for (double angle : angles) wififrame::append(calibration, angle);
  // The frames have 15, 27, 36 and 14 bytes, 92 together, in the order of the calls.
  const std::string expected = clientTextOf(wififrame::make(wififrame::AUTOPILOT_SETUP, setup)) +
                               clientTextOf(wififrame::make(wififrame::AUTOPILOT_SENTENCES, countedText(sentences))) +
                               clientTextOf(wififrame::make(wififrame::CALIBRATE_OR_SELECT_RADIO, calibration)) +
                               clientTextOf(wififrame::make(wififrame::SHUT_DOWN, {0, 0, 0, 0}));
  EXPECT_EQ(commandsUntil(unit.fusionService, expected.size()), expected);

  // Destroying the client has to get its last command out before the link closes.
  client.reset();
  EXPECT_EQ(commandsUntil(unit.fusionService, 10), clientTextOf(wififrame::make(wififrame::REMOVE_LISTENER)))
      << "unregistered when it goes";
}

TEST_F(WifiUnitClients, RadioClientFollowsTheUnitsRadiosAndTheirRecords) {
  RadioClient radios(services, "127.0.0.1");
  ASSERT_TRUE(unit.radioService.accept());
  radios.Update();
  // Capabilities are a bit mask, the used one is a bit number: radio 1 offers bits 2 and 3, 4 + 8
  // = 12, and uses number 2.
  unit.sendRadio(radioStatus({{1 << 1, 1, 1090000000}, {(1 << 2) | (1 << 3), 2, 110300000}}));
  ASSERT_TRUE(stepUntil([&] { radios.Update(); }, [&] { return radios.getRadioCount() == 2; }));
  EXPECT_EQ(radios.getUsedCapability(1), IRadioManager::ILS_LOCALIZER);
  EXPECT_EQ(radios.getUsedFrequency(1), 110300000u);
  EXPECT_EQ(radios.getReceiverCapabilities(1), 12u);
  EXPECT_EQ(radios.getUsedFrequency(5), 0u);
  EXPECT_EQ(commandsUntil(unit.radioService, 10), clientTextOf(wififrame::make(wififrame::ADD_LISTENER)));
  // The unit's service goes: its radios are hidden until the link is up again.
  unit.radioService.drop();
  ASSERT_TRUE(stepUntil([] {}, [&] { return radios.getRadioCount() == 0; }));
  clock.advanceSecs(1.5);
  ASSERT_TRUE(unit.radioService.accept());
  // No Update() runs here and no new status is sent: the count follows the link by itself, and the
  // two radios were kept while it was down.
  ASSERT_TRUE(stepUntil([] {}, [&] { return radios.getRadioCount() == 2; }));

  radios.setUsedReceiverCapability(0, IRadioManager::UAT_978, 978000000);
  FrameBytes select{0, 4};
  wififrame::append(select, uint64_t{978000000});
  EXPECT_EQ(commandsUntil(unit.radioService, 10 + 20),
            clientTextOf(wififrame::make(wififrame::ADD_LISTENER)) +
                clientTextOf(wififrame::make(wififrame::CALIBRATE_OR_SELECT_RADIO, select)))
      << "registered again on the new connection, then the selection";

  // A record for radio 3 while two are known: four radios, the new ones unreported.
  LocGs_Data weakLocalizer(true), weakGlideslope(false), strangers(true);
  // Differs from the 0.0 in radio 1's own record and is sent after it, so it would win if it were
  // accepted.
  strangers.amplitude90Hz = 0.3f;
  unit.sendRadio(radioRecord(3, weakLocalizer));
  unit.sendRadio(radioRecord(1, weakGlideslope));
  unit.sendRadio(radioRecord(1, strangers), "127.0.0.2");
  radios.Update();
  // Index 3 needs four places. Radio 2 is filled in without a record and with the placeholder
  // frequency.
  EXPECT_EQ(radios.getRadioCount(), 4u);
  EXPECT_EQ(radios.getReceiverData(2, 0), nullptr);
  EXPECT_EQ(radios.getUsedFrequency(2), RadioClient::UNREPORTED_FREQUENCY);
  ASSERT_NE(radios.getReceiverData(3, 7), nullptr);
  EXPECT_EQ(radios.getReceiverData(3, 0)->getType(), ISensorData::LOCALIZER);
  ASSERT_NE(radios.getReceiverData(1, 0), nullptr);
  EXPECT_EQ(static_cast<LocGs_Data*>(radios.getReceiverData(1, 0))->amplitude90Hz, 0.0f) << "not the stranger's";
  EXPECT_NE(panels.find(L"Bad LOC signal!"), L"");
  EXPECT_NE(panels.find(L"Bad GS signal!"), L"") << "each under its own key";

  // A record of another type replaces the radio's record.
  Attitude_Data other;
  unit.sendRadio(radioRecord(1, other));
  radios.Update();
  EXPECT_EQ(radios.getReceiverData(1, 0)->getType(), ISensorData::ATTITUDE);

  // Fewer radios: the records of the radios that went are gone; the others' stop 2 s after the last.
  unit.sendRadio(radioStatus({{2, 1, 1090000000}, {4, 0, 0}}));
  clock.advanceSecs(1.5);
  // The unit answers the keep-alive, as the real one does: a link silent for 2 s is taken for lost.
  // Sent before the clock moves on, it is read at the latest in the pass that sees the new time.
  unit.radioService.send(clientTextOf(wififrame::make(wififrame::KEEP_ALIVE)));
  radios.Update();
  EXPECT_EQ(radios.getRadioCount(), 2u);
  EXPECT_EQ(radios.getReceiverData(3, 0), nullptr);
  EXPECT_NE(radios.getReceiverData(1, 0), nullptr);
  // Radio 1's record is now 2.1 s old and goes. The status that came in between did not renew it.
  clock.advanceSecs(0.6);
  radios.Update();
  EXPECT_EQ(radios.getReceiverData(1, 0), nullptr);

  // Short status and record packets change nothing.
  FrameBytes cut = radioStatus({{2, 1, 1}});
  // A one-radio status is 28 bytes: five in front, 18 of payload, five behind. Without byte 20 the
  // payload has 17, and it is framed afresh so that the frame holds and just the length is short.
  // Accepted, it would bring the count to 1.
  cut.erase(cut.begin() + 20);
  cut = wififrame::make(wififrame::DETAILS_OR_RADIO_STATUS, FrameBytes(cut.begin() + 5, cut.end() - 5));
  unit.sendRadio(cut);
  // A radio index without a type. Taken as a record for radio 9, it would stretch the list to ten.
  unit.sendRadio(wififrame::make(wififrame::RECORD, {9}));
  radios.Update();
  EXPECT_EQ(radios.getRadioCount(), 2u);

  // Another address of the unit: its datagrams from now on.
  radios.setIPAddress("127.0.0.2");
  radios.Update();
  unit.sendRadio(radioStatus({{2, 1, 1}}));
  unit.sendRadio(radioStatus({{2, 1, 1}, {2, 1, 1}, {2, 1, 1}}), "127.0.0.2");
  radios.Update();
  EXPECT_EQ(radios.getReceiverCapabilities(2), 2u);
}
