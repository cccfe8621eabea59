/*
 * Runs the 978 MHz UAT receiver task on a synthetic recording and checks its static frame
 * functions on their own. The fixture writes modulated frames to a file, a replayed radio reads
 * it, and the pacer releases one block at a time, so a test decides when samples arrive. Update
 * then brings data set 0, the raw packages, and data set 1, the traffic, up to date. Fetching the
 * packages makes room for the next batch, so the order of Update and fetch matters.
 */
#include "ADSB978.h"
#include "DiagnosticsCapture.h"
#include "HandshakePacer.h"
#include "IQFileRadio.h"
#include "ManualClock.h"
#include "TempDir.h"
#include "UATMdbBuilder.h"
#include "UATSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

namespace {

// The pacer is a plain pointer to an object that the radio owns. It is taken before the unique_ptr
// is moved away and is valid only as long as radio lives.
struct UatFileRadio {
  explicit UatFileRadio(const std::string& path) {
    auto owned = std::make_unique<HandshakePacer>();
    pacer = owned.get();
    radio = std::make_unique<IQFileRadio>(path, false, std::move(owned));
  }
  HandshakePacer* pacer;
  std::unique_ptr<IQFileRadio> radio;
};

// An airborne aircraft at 45 N 10 E flying east at 100 kt, 10000 ft.
uatsynth::UatMdbBuilder uatAircraft(int payloadType, int qualifier, uint32_t address) {
  uatsynth::UatMdbBuilder block(payloadType, qualifier, address, payloadType == 0 ? 18 : 34);
  // Angles count in steps of 360 / 2^24 degrees, so 2097152 is 45. Altitude code 441 is (441 - 1)
  // * 25 - 1000 = 10000 ft. Velocity codes lie one above the speed: 101 is 100 kt and 1 is zero.
  block.latitude(2097152).longitude(466034).altitudeCode(441).north(1).east(101).set(92, 4, 8);
  return block;
}

std::string uatHex(const std::vector<uint8_t>& bytes) {
  std::string hex;
  char digits[3];
  for (uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

Traffic_Data& uatTrafficOf(ADSB978& task) { return *static_cast<Traffic_Data*>(task.getData(1)); }
// More than a plain read: the task hands over new packages only once the last batch has been
// fetched, so a call here can change what the next Update does.
UATUplink_Data& uatPackagesOf(ADSB978& task) { return *static_cast<UATUplink_Data*>(task.getData(0)); }

// A recording with a long frame of aircraft A1B2C3 (two symbols damaged), a ground uplink, and a basic
// frame of the TIS-B track file 000042, in two blocks of the replayed radio.
class ADSB978Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(1);
    uatsynth::UatSignal signal(3);
    signal.idle(10000);
    longFrame = uatAircraft(1, 0, 0xA1B2C3).callsign("N123AB  ").bytes;
    std::vector<uint8_t> word = uatsynth::withParity(longFrame, 14);
    // The damage goes into the copy with parity, so longFrame keeps the true bytes that decoding
    // has to restore. Two wrong bytes are two corrected symbols, which the log shows as rs=2.
    word[5] ^= 0x21, word[40] ^= 0x80;
    signal.frame(uatsynth::UatSignal::ADSB_SYNC, word);
    signal.idle(500);
    uplink = uatsynth::randomBytes(random, 432);
    signal.frame(uatsynth::UatSignal::UPLINK_SYNC, uatsynth::uplinkFrame(uplink));
    signal.idle(60000);  // the second block of 65536 bits starts here
    basicFrame = uatAircraft(0, 3, 0x42).bytes;
    signal.frame(uatsynth::UatSignal::ADSB_SYNC, uatsynth::withParity(basicFrame, 12));
    signal.idle(30000);
    path = folder.path() + "/uat.bin";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(signal.iq.data()),
                                                static_cast<std::streamsize>(signal.iq.size()));
  }

  TempDir folder;
  std::string path;
  std::vector<uint8_t> longFrame, uplink, basicFrame;
};

}  // namespace

TEST_F(ADSB978Recording, HandsEveryFrameOverOnceAndTurnsAircraftIntoTraffic) {
  ManualClock clock(100.0);
  UatFileRadio file(path);
  DiagnosticsCapture diagnostics;
  {
    // The inner scope ends the task before the log and the radio's calls are read, so the last
    // call seen is the close at its destruction.
    ADSB978 task(file.radio.get(), 0);
    EXPECT_EQ(file.radio->tuningCalls(), (std::vector<std::string>{"open", "setSampleRate 2083334",
                                                                   "setCenterFrequency 978000000", "resetBuffer"}));
    // Nothing is handed over before the owner has fetched the (empty) first batch.
    ASSERT_TRUE(file.pacer->deliverOne());
    task.Update();
    EXPECT_TRUE(uatPackagesOf(task).packages.empty());
    task.Update();
    const UATUplink_Data& first = uatPackagesOf(task);
    ASSERT_EQ(first.packages.size(), 2u);
    EXPECT_TRUE(first.packages[0].isDownlink);
    EXPECT_EQ(first.packages[0].data, longFrame);
    EXPECT_FALSE(first.packages[1].isDownlink);
    EXPECT_EQ(first.packages[1].data, uplink);
    ASSERT_EQ(uatTrafficOf(task).traffic.size(), 1u);
    const TrafficElement& aircraft = *uatTrafficOf(task).traffic.at(0xA1B2C3);
    EXPECT_EQ(aircraft.name, "N123AB");
    EXPECT_NEAR(aircraft.latitude, 45.0, 1e-4);
    EXPECT_EQ(aircraft.altitude, 10000);
    EXPECT_EQ(aircraft.velocity, 100);

    // Nothing new: an empty batch, and the target keeps the time of its frame.
    clock.advanceSecs(1.0);
    task.Update();
    EXPECT_TRUE(uatPackagesOf(task).packages.empty());

    ASSERT_TRUE(file.pacer->deliverOne());
    clock.advanceSecs(1.0);
    task.Update();
    ASSERT_EQ(uatPackagesOf(task).packages.size(), 1u);
    ASSERT_EQ(uatTrafficOf(task).traffic.size(), 2u);
    const TrafficElement& trackFile = *uatTrafficOf(task).traffic.at(0x80000042u);
    EXPECT_EQ(trackFile.squawk, static_cast<int32_t>(0x80000000u));
    EXPECT_FALSE(trackFile.isFlarm());
  }
  const std::string lines = diagnostics.take();
  EXPECT_NE(lines.find("-" + uatHex(longFrame) + ";rs=2;\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("+" + uatHex(uplink) + ";\n"), std::string::npos);
  EXPECT_NE(lines.find("-" + uatHex(basicFrame) + ";\n"), std::string::npos);
  const std::vector<std::string> calls = file.radio->tuningCalls();
  EXPECT_EQ(calls.back(), "close");
}

TEST_F(ADSB978Recording, TargetsMoveFor30SecondsAndGoAfter120WhenNothingMoreComes) {
  ManualClock clock(100.0);
  UatFileRadio file(path);
  ADSB978 task(file.radio.get(), 0);
  ASSERT_TRUE(file.pacer->deliverOne());
  // Fetching the empty first batch lets the Update below hand over the decoded frames.
  uatPackagesOf(task);
  task.Update();
  ASSERT_EQ(uatTrafficOf(task).traffic.count(0xA1B2C3), 1u);
  const double startLongitude = uatTrafficOf(task).traffic.at(0xA1B2C3)->longitude;
  double last = startLongitude;
  // Seconds since the frame, whether the target is still listed, and whether it lies further east
  // than at the step before. At 31 s it is still where it was at 29 s: the movement stops without
  // a last step to 30 s.
  struct Step {
    double at;
    bool listed, moved;
  } steps[] = {{29.0, true, true}, {31.0, true, false}, {120.0, true, false}, {120.5, false, false}};
  for (const Step& step : steps) {
    clock.setSecs(100.0 + step.at);
    uatPackagesOf(task);  // the owner fetches every pass; nothing new comes
    task.Update();
    ASSERT_EQ(uatTrafficOf(task).traffic.count(0xA1B2C3), step.listed ? 1u : 0u) << step.at;
    // A dropped target has no entry, and at() below would throw.
    if (!step.listed) break;
    const double longitude = uatTrafficOf(task).traffic.at(0xA1B2C3)->longitude;
    EXPECT_EQ(longitude > last, step.moved) << step.at;
    last = longitude;
  }
  // 100 kt east for 29 s at 45 N.
  EXPECT_NEAR((last - startLongitude) * 60 * std::cos(45 * M_PI / 180), 100 * 29 / 3600.0, 0.01);
}

// The address qualifier decides the key: 0 and 2 keep the ICAO address as it is, 3 and 5 set the
// top bit in the key and in the squawk, and a vehicle (4) makes no target. A message without a
// position, or with 16 bytes instead of the 18 of a basic one, makes none either.
TEST(ADSB978, TargetsFromMessages) {
  struct Case {
    const char* what;
    uatsynth::UatMdbBuilder block;
    bool made;
    uint32_t key;
    int32_t squawk;
  } cases[] = {
      {"ICAO via ADS-B", uatAircraft(0, 0, 0x42), true, 0x42, 0},
      {"ICAO via TIS-B", uatAircraft(0, 2, 0x42), true, 0x42, 0},
      {"TIS-B track file", uatAircraft(0, 3, 0x42), true, 0x80000042u, static_cast<int32_t>(0x80000000u)},
      {"vehicle", uatAircraft(0, 4, 0x42), false, 0, 0},
      {"fixed beacon", uatAircraft(0, 5, 0x42), true, 0x80000042u, static_cast<int32_t>(0x80000000u)},
      {"no position", uatsynth::UatMdbBuilder(1, 0, 0x42).callsign("N1      "), false, 0, 0},
      {"too short", uatsynth::UatMdbBuilder(0, 0, 0x42, 16).latitude(1000), false, 0, 0},
  };
  for (const Case& c : cases) {
    TrafficElement target;
    const bool made = ADSB978::fillTrafficElement(target, c.block.bytes.data(), static_cast<unsigned>(c.block.bytes.size()));
    ASSERT_EQ(made, c.made) << c.what;
    if (!made) continue;
    EXPECT_EQ(target.icaoAddress, c.key) << c.what;
    EXPECT_EQ(target.squawk, c.squawk) << c.what;
    EXPECT_FLOAT_EQ(target.groundTrack, 90.0f) << c.what;
  }
}

TEST(ADSB978, TracksAndSpeedsFromWhatTheMessageHas) {
  TrafficElement target;
  // On the ground with a true heading of 180 and no speed.
  const auto ground = uatsynth::UatMdbBuilder(0, 0, 1).latitude(1000).airGround(2).set(110, 2, 3).set(112, 9, 256);
  // Heading code 256 out of 512 steps is 180 degrees. Speed, altitude and climb rate are not in
  // the message and must come out as invalid, not as zero.
  ASSERT_TRUE(ADSB978::fillTrafficElement(target, ground.bytes.data(), 18));
  EXPECT_FLOAT_EQ(target.groundTrack, 180.0f);
  EXPECT_EQ(target.velocity, TrafficElement::invalidInt);
  EXPECT_EQ(target.altitude, TrafficElement::invalidInt);
  EXPECT_EQ(target.climbRate, TrafficElement::invalidInt);
  // A geometric altitude marks the target; only a north velocity gives the speed.
  const auto north = uatsynth::UatMdbBuilder(0, 0, 1).latitude(1000).altitudeCode(441, true).north(51);
  ASSERT_TRUE(ADSB978::fillTrafficElement(target, north.bytes.data(), 18));
  EXPECT_EQ(target.capabilityIndex, 1000);
  EXPECT_EQ(target.velocity, 50);
  // The element still held the track of 180 from the ground message. Without an east velocity
  // there is no track, so the old one has to give way to -360, the mark for unknown.
  EXPECT_FLOAT_EQ(target.groundTrack, -360.0f);
}

TEST(ADSB978, FrameLines) {
  const unsigned char bytes[] = {0x0a, 0xff, 0x00};
  // The sign tells aircraft messages (-) from ground uplinks (+), and the count of corrected
  // symbols is left out when it is zero.
  EXPECT_EQ(ADSB978::frameLine(false, bytes, 3, 2), "-0aff00;rs=2;\n");
  EXPECT_EQ(ADSB978::frameLine(true, bytes, 3, 0), "+0aff00;\n");
}

// With the dumps on, each frame's line in the log is followed by its decoded message.
TEST_F(ADSB978Recording, DumpsEveryDecodedMessageAfterItsLineWhenAsked) {
  ManualClock clock(100.0);
  UatFileRadio file(path);
  DiagnosticsCapture diagnostics;
  {
    // The third argument turns the dumps on. No batch is fetched in this test, yet the frames of
    // both blocks reach the log.
    ADSB978 task(file.radio.get(), 0, true);
    ASSERT_TRUE(file.pacer->deliverOne());
    ASSERT_TRUE(file.pacer->deliverOne());
    task.Update();
  }
  const std::string lines = diagnostics.take();
  const std::string longLine = "-" + uatHex(longFrame) + ";rs=2;\n";
  EXPECT_NE(lines.find(longLine + "HDR:\n MDB Type:          1\n Address:           A1B2C3 (ICAO address via ADS-B)\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find(" Callsign:          N123AB\n"), std::string::npos);
  EXPECT_NE(lines.find("+" + uatHex(uplink) + ";\nUPLINK:\n Site Latitude:     "), std::string::npos);
  EXPECT_NE(lines.find("-" + uatHex(basicFrame) + ";\nHDR:\n MDB Type:          0\n"), std::string::npos);
}

TEST(ADSB978, DumpOfAnUplinkTooShortIsEmpty) {
  const unsigned char bytes[4] = {};
  // Four bytes hold the type and the 24-bit address, enough for the header of an aircraft message
  // but not for an uplink.
  EXPECT_EQ(ADSB978::describeFrame(true, bytes, 4), "");
  EXPECT_EQ(ADSB978::describeFrame(false, bytes, 4),
            "HDR:\n MDB Type:          0\n Address:           000000 (ICAO address via ADS-B)\n");
}
