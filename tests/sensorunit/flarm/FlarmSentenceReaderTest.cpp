/*
 * Checks how FLARM sentences become traffic targets and status reports, and how a status becomes
 * text for the user. A test splits a sentence into fields, gives them to the reader's parse and
 * then calls handOver, which brings a published map up to date and returns the latest status. A
 * sentence is stamped with the time of the manual clock, so the clock is set before each parse,
 * while handOver gets its time as an argument.
 */
#include "FlarmSentenceReader.h"
#include "flarmStatusText.h"

#include "ManualClock.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sentence's fields as the NMEA framer hands them over: split at the commas.
std::vector<std::string> flarmFields(const std::string& sentence) {
  // Starting with one field gives back() a string to append to from the first character on; an
  // empty sentence gives one empty field.
  std::vector<std::string> fields(1);
  for (char c : sentence) {
    // Two commas in a row leave an empty field between them: "90,,40" gives "90", "" and "40", so
    // later fields keep their index.
    if (c == ',') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

bool readFlarm(FlarmSentenceReader& reader, const std::string& sentence, bool checksumOk = true) {
  const std::vector<std::string> owned = flarmFields(sentence);
  // The views point into the strings of owned, which therefore has to live until parse returns.
  const std::vector<std::string_view> fields(owned.begin(), owned.end());
  return reader.parse(fields, checksumOk);
}

}  // namespace

// 100 m north and 50 m west of the unit at 100 m, 20 m above it, 40 m/s, climbing 2.5 m/s.
TEST(FlarmSentenceReader, PlacesATrafficTargetRelativeToTheUnit) {
  ManualClock clock(50.0);
  FlarmSentenceReader reader;
  // Longitude, latitude and altitude in metres. A PFLAA sentence has only offsets from the unit,
  // so this comes before the parse.
  reader.setOwnPosition(11.0, 48.0, 100.0);
  EXPECT_FALSE(readFlarm(reader, "PFLAA,0,100,-50,20,1,4B1A2C,90,,40,2.5,8")) << "the standard parse runs too";
  EXPECT_TRUE(reader.hasSeenFlarmData());
  FlarmSentenceReader::Targets published;
  EXPECT_EQ(reader.handOver(50.0, published).severity, -1);
  ASSERT_EQ(published.count(0x4B1A2C), 1u);
  const FlarmSentenceReader::Target& target = published.at(0x4B1A2C);
  const TrafficElement& e = target.element;
  EXPECT_EQ(e.icaoAddress, 0x4B1A2Cu);
  // 100 m + 20 m is 120 m, or 393.7 ft. Below, 40 m/s is 77.75 kt and loses its fraction, and 2.5
  // m/s is 492.1 ft/min.
  EXPECT_NEAR(e.altitude, 393.7, 0.05);
  EXPECT_EQ(e.velocity, 77);
  EXPECT_EQ(e.climbRate, 492);
  EXPECT_EQ(e.groundTrack, 90.0f);
  EXPECT_EQ(e.capabilityIndex, 1000);
  EXPECT_GT(e.latitude, 48.0);
  EXPECT_LT(e.longitude, 11.0);
  const ChartPosition back = Vector3df642ChartPosition({11.0, 48.0}, {-50.0, 0.0, 100.0});
  EXPECT_DOUBLE_EQ(e.latitude, back.latitude);
  EXPECT_DOUBLE_EQ(e.longitude, back.longitude);
  EXPECT_EQ(target.lastUpdate, 50.0);

  // Any other kind of identifier keeps apart from ICAO addresses.
  readFlarm(reader, "PFLAA,0,100,-50,20,2,4b1a2c,90,,40,2.5,8");
  // Identifier type 2 sets the top bit of the key, so the same 4B1A2C gets an entry of its own.
  // The hexadecimal digits may be lower case.
  reader.handOver(50.0, published);
  EXPECT_EQ(published.count(0x80000000u | 0x4B1A2Cu), 1u);
}

TEST(FlarmSentenceReader, IgnoresTrafficWithoutAPositionOrFields) {
  ManualClock clock(10.0);
  // Numbers far beyond what FLARM sends would not fit the target's whole numbers: garbage.
  for (const char* sentence : {"PFLAA,0,100,,20,1,4B1A2C,90,,40,2.5,8", "PFLAA,0,100,-50,20,1,,90,,40,2.5,8",
                               "PFLAA,0,100,-50,20,1,4B1A2C,90,,40,2.5", "PFLAE,A,2", "PFLAA",
                               "PFLAA,0,100,-50,20,1,4B1A2C,90,,1e28,2.5,8", "PFLAA,0,100,-50,20,1,4B1A2C,90,,40,-3e9,8",
                               "PFLAA,0,1e300,-50,20,1,4B1A2C,90,,40,2.5,8"}) {
    FlarmSentenceReader reader;
    readFlarm(reader, sentence);
    FlarmSentenceReader::Targets published;
    EXPECT_EQ(reader.handOver(10.0, published).severity, -1) << sentence;
    EXPECT_TRUE(published.empty()) << sentence;
  }
  FlarmSentenceReader reader;
  readFlarm(reader, "PFLAU,3,1,2,1,0,,0,,", false);
  EXPECT_FALSE(reader.hasSeenFlarmData()) << "a failed checksum is not FLARM's";
}

// A target is dropped 10 s after its latest sentence; until then the last hand-over's copy stays.
TEST(FlarmSentenceReader, DropsSilentTargetsAndHandsOverOnlyNews) {
  ManualClock clock(0.0);
  FlarmSentenceReader reader;
  FlarmSentenceReader::Targets published;
  readFlarm(reader, "PFLAA,0,10,10,0,1,A1,0,,10,0,1");
  clock.setSecs(5.0);
  readFlarm(reader, "PFLAA,0,10,10,0,1,B2,0,,10,0,1");
  reader.handOver(5.0, published);
  EXPECT_EQ(published.size(), 2u);
  reader.handOver(10.0, published);
  EXPECT_EQ(published.size(), 2u);
  // At 10.0 target A1 was exactly 10 s old and stayed; at 10.5 it goes, while B2, heard at 5.0, is
  // only 5.5 s old.
  reader.handOver(10.5, published);
  EXPECT_EQ(published.count(0xA1), 0u);
  EXPECT_EQ(published.count(0xB2), 1u);
  EXPECT_EQ(reader.getTargets().size(), 1u);
}

// The latest status before a hand-over counts; it is handed over once.
TEST(FlarmSentenceReader, HandsOverTheLatestStatusOnce) {
  ManualClock clock(0.0);
  FlarmSentenceReader reader;
  FlarmSentenceReader::Targets published;
  readFlarm(reader, "PFLAE,A,1,21");
  readFlarm(reader, "PFLAE,A,2,2A");
  const FlarmSentenceReader::Status status = reader.handOver(0.0, published);
  EXPECT_EQ(status.severity, 2);
  EXPECT_EQ(status.code, 0x2Au);
  EXPECT_EQ(reader.handOver(0.0, published).severity, -1);
}

// A text needs both a known severity and a known code: 0x11 has one, but with severity 4 it falls
// back to the numbers. These show the code in decimal, so 0xFF reads 255.
TEST(FlarmStatusText, TitlesAndTextsAsSentOrTheNumbers) {
  const struct {
    int severity;
    unsigned code;
    const wchar_t* text;
  } cases[] = {
      {2, 0x11, L"FLARM reduced funtionality:\nFirmware expired. Please update firmware (see Calib -> GNSS/Flarm)."},
      {1, 0x120, L"FLARM Information:\nDevice is operated outside the designated region."},
      {3, 0x2B, L"FLARM fatal error:\nEEPROM error (2B)."},
      {1, 0xFF, L"Unknown FLARM error:\nSeverity: 1 Error Code: 255"},
      {4, 0x11, L"Unknown FLARM error:\nSeverity: 4 Error Code: 17"},
  };
  for (const auto& k : cases) EXPECT_EQ(flarmStatusText(k.severity, k.code), k.text) << k.severity << " " << k.code;
}
