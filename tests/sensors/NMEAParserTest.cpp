/*
 * Checks how NMEAParser turns GPS text into a GPS_Data fix. Sentences are fed character by
 * character, or as a buffer with its own arrival time, and the tests then look at the fix and at
 * how many sentences were accepted. Acceptance depends on the checksum, the talker, the number of
 * fields and, for sentences without a fix, on the time since the last fix. A hook can be attached
 * that sees the fields as well and answers for sentences the parser does not accept. Time comes
 * from a manual clock, so time-outs run without waiting.
 */
#include "DecimalCommaLocale.h"
#include "IAdditionalParser.h"
#include "ManualClock.h"
#include "NMEASentenceFramer.h"
#include "NMEATestSentences.h"
#include "NMEAParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How many characters of the text completed an accepted sentence (or one the hook took).
int feed(NMEAParser& parser, const std::string& text) {
  int accepted = 0;
  for (char c : text) accepted += parser.doStep(c) ? 1 : 0;
  return accepted;
}

// Notes the sentence name and checksum result of every call and answers with a value the test
// chooses, which becomes the result of doStep for a sentence the parser did not accept.
class RecordingHook : public IAdditionalParser {
 public:
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override {
    // The name is copied into a string because a string_view does not own its text.
    ids.emplace_back(fields[0]);
    checks.push_back(checksumOk);
    return answer;
  }
  std::vector<std::string> ids;
  std::vector<bool> checks;
  bool answer = false;
};

// The three closing values are the dilutions of precision, in the order PDOP, HDOP, VDOP; the
// satellites must be exactly twelve fields, as satelliteFields makes them, or these values shift.
std::string gsa(const std::string& fixType, const std::string& satellites) {
  return nmeaSentence("GPGSA,A," + fixType + "," + satellites + ",1.8,1.0,1.5");
}

// Twelve satellite fields from a list of up to twelve.
std::string satelliteFields(std::vector<std::string> numbers) {
  // Fills up with empty strings, and would cut a longer list. Two numbers give "04,05" followed by
  // ten commas, which is twelve fields.
  numbers.resize(12);
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + numbers[i];
  return text;
}

class NMEAParserTest : public ::testing::Test {
 protected:
  // Starts at 100 s, which appears in the fixes as the time stamp 100000. The 5000 given to the
  // parser below is the wait in milliseconds before a sentence without a fix is believed.
  ManualClock clock{100.0};
  NMEAParser parser{NMEAParser::NMEA_ANY_TALKER, 5000};
};

}  // namespace

TEST_F(NMEAParserTest, TextbookGGAIsReadAtItsLineFeed) {
  const std::string text = exampleGGA();
  // Even with the checksum complete, nothing may be reported before the line feed.
  for (size_t i = 0; i + 1 < text.size(); ++i) EXPECT_FALSE(parser.doStep(text[i])) << i;
  EXPECT_TRUE(parser.doStep(text.back()));
  const GPS_Data gps = parser.getGPSData();
  EXPECT_TRUE(gps.timeAvailable);
  EXPECT_EQ(gps.utcHour, 12);
  EXPECT_EQ(gps.utcMinute, 35);
  EXPECT_EQ(gps.utcSecond, 19);
  EXPECT_EQ(gps.utcMillisecond, 0);
  // 4807.038 means 48 degrees and 7.038 minutes: 7.038 / 60 = 0.1173.
  EXPECT_NEAR(gps.latitude, 48.1173, 1e-12);
  EXPECT_NEAR(gps.longitude, 11 + 31.0 / 60, 1e-12);
  EXPECT_TRUE(gps.positionAvailable);
  EXPECT_EQ(gps.fixQuality, 1);
  EXPECT_DOUBLE_EQ(gps.hdop, 0.9);
  EXPECT_DOUBLE_EQ(gps.altitude, 545.4);
  EXPECT_TRUE(gps.altitudeAvailable);
  EXPECT_EQ(gps.satelliteCount, -1);  // only GSA counts satellites
}

TEST_F(NMEAParserTest, NothingIsReadBeforeTheFirstDollar) {
  // Without its dollar sign the sentence must be passed over, although the rest of it, checksum
  // included, is intact.
  std::string lost = exampleGGA().substr(1);
  EXPECT_EQ(feed(parser, "noise" + lost), 0);
  EXPECT_EQ(parser.getGPSData().fixQuality, 0);
  EXPECT_EQ(feed(parser, exampleGGA()), 1);
}

TEST_F(NMEAParserTest, FailedOrMissingChecksumChangesNothingButReachesTheHook) {
  RecordingHook hook;
  parser.setAdditionalParser(&hook);
  std::string wrong = exampleGGA();
  // Replaces one checksum digit by a different one, whatever it was: 0 becomes 1 and anything else
  // becomes 0.
  wrong[wrong.size() - 3] = wrong[wrong.size() - 3] == '0' ? '1' : '0';
  // Without "*" the digits of the sentence before must not stand in for its own: these would match
  // (the time's digits are only reordered, which keeps the exclusive or).
  const std::string good = exampleGGA();
  const std::string starless = "$GPGGA,193512,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,\n";
  EXPECT_EQ(feed(parser, wrong), 0);
  EXPECT_EQ(parser.getGPSData().fixQuality, 0);
  EXPECT_EQ(feed(parser, good + starless), 1);
  // The time of the refused sentence starts with 19, so an hour of 12 shows that none of it was
  // taken over.
  EXPECT_EQ(parser.getGPSData().utcHour, 12);
  ASSERT_GE(hook.checks.size(), 3u);
  EXPECT_FALSE(hook.checks[0]);
  EXPECT_EQ(hook.ids[0], "GPGGA");
  // A sentence that is not accepted answers what the hook answers.
  NMEAParser fresh(NMEAParser::NMEA_ANY_TALKER, 5000);
  fresh.setAdditionalParser(&hook);
  hook.answer = true;
  EXPECT_EQ(feed(fresh, wrong), 1);
}

TEST_F(NMEAParserTest, VendorSentencesGoToTheHookOnly) {
  RecordingHook hook;
  hook.answer = true;
  parser.setAdditionalParser(&hook);
  // The parser itself does not accept this sentence, so the count of 1 comes from the hook's
  // answer. Without a hook the same text gives 0.
  EXPECT_EQ(feed(parser, nmeaSentence("PFLAU,3,1,2,1,0,,0,,")), 1);
  EXPECT_EQ(hook.ids.front(), "PFLAU");
  EXPECT_TRUE(hook.checks.front());
  parser.setAdditionalParser(nullptr);
  EXPECT_EQ(feed(parser, nmeaSentence("PFLAU,3,1,2,1,0,,0,,")), 0);
}

TEST(NMEAParser, VersionsDecideTalkersAndFieldCounts) {
  ManualClock clock(100.0);
  // The body has 15 fields, name included. The RMC body below has 12 and the GSA body 18, and the
  // cases append fields to reach the next count.
  const std::string gga = "GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
  const std::string rmc12 = "RMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
  const std::string gsa18 = "GSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1";
  // The fixed versions insist on their talker and on exact field counts, while NMEA_ANY_TALKER
  // takes other talkers and surplus fields but still refuses too few. Letter case matters in the
  // sentence name, not in the talker.
  struct Case {
    NMEAParser::NMEA_VERSION version;
    std::string body;
    bool accepted;
  } cases[] = {
      {NMEAParser::NMEA_GP, "GP" + gga, true},
      {NMEAParser::NMEA_GP, "GN" + gga, false},
      {NMEAParser::NMEA_GN, "GN" + gga, true},
      {NMEAParser::NMEA_GN, "GN" + gga + ",", false},  // 16 fields
      {NMEAParser::NMEA_ANY_TALKER, "GN" + gga + ",", true},
      {NMEAParser::NMEA_ANY_TALKER, "GL" + gga, true},
      {NMEAParser::NMEA_ANY_TALKER, "GA" + rmc12, true},
      {NMEAParser::NMEA_ANY_TALKER, "GNGSA,A,3,04", false},  // too few fields
      {NMEAParser::NMEA_ANY_TALKER, "gpGGA" + gga.substr(3), true},
      {NMEAParser::NMEA_ANY_TALKER, "GPgga" + gga.substr(3), false},  // case-sensitive
      {NMEAParser::NMEA_GN_SYSTEM_ID, "GN" + rmc12 + ",A,V", true},   // 14 fields
      {NMEAParser::NMEA_GN, "GN" + rmc12 + ",A,V", false},
      {NMEAParser::NMEA_GN_SYSTEM_ID, "GN" + gsa18 + ",1", true},     // 19 fields
      {NMEAParser::NMEA_GN, "GN" + gsa18 + ",1", false},
      {NMEAParser::NMEA_GN, "GN" + gsa18, true},
  };
  for (const Case& c : cases) {
    // A new parser for each case keeps an earlier fix from influencing the result.
    NMEAParser parser(c.version, 5000);
    EXPECT_EQ(feed(parser, nmeaSentence(c.body)), c.accepted ? 1 : 0) << c.version << " " << c.body;
  }
}

TEST_F(NMEAParserTest, TimeFieldsAndFractions) {
  struct Case {
    std::string time;
    bool available;
    int second, millisecond;
  } cases[] = {
      {"123519.5", true, 19, 500},  {"123519.50", true, 19, 500}, {"123519.123", true, 19, 123},
      {"123519.98765", true, 19, 987}, {"123519.", true, 19, 0},  {"123519", true, 19, 0},
      {"1235", false, 0, 0},
  };
  for (const Case& c : cases) {
    NMEAParser p(NMEAParser::NMEA_ANY_TALKER, 5000);
    feed(p, nmeaSentence("GPGGA," + c.time + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    const GPS_Data gps = p.getGPSData();
    EXPECT_EQ(bool(gps.timeAvailable), c.available) << c.time;
    if (!c.available) continue;
    EXPECT_EQ(gps.utcSecond, c.second) << c.time;
    EXPECT_EQ(gps.utcMillisecond, c.millisecond) << c.time;
  }
}

TEST_F(NMEAParserTest, PositionFieldsTable) {
  // The last two digits before the full stop are the minutes and whatever stands before them the
  // degrees, so 011310 without a full stop is 113 degrees and 10 minutes. A coordinate of -1 shows
  // that the field was not read at all.
  struct Case {
    std::string position;
    bool available;
    double latitude, longitude;
  } cases[] = {
      {"4807.038,S,01131.000,W", true, -(48 + 7.038 / 60), -(11 + 31.0 / 60)},
      {"0000.000,N,01131.000,E", false, 0, 11 + 31.0 / 60},  // a latitude of exactly 0 sets no flag
      {"4807.038,X,01131.000,E", false, -1, -1},             // no hemisphere: flag cleared, nothing read
      {"480,N,01131.000,E", false, -1, -1},                  // too short
      // Other forms: many decimals, none, no full stop, a leading blank, trailing text.
      {"4807.0380123456,N,01131.5,E", true, 48 + 7.0380123456 / 60, 11 + 31.5 / 60},
      {"4807.,N,011310,E", true, 48 + 7.0 / 60, 113 + 10.0 / 60},
      {" 4807.038,N,01131.000x,E", true, 48 + 7.038 / 60, 11 + 31.0 / 60},
      {"0x.1p9999,N,000x.1p9999,E", false, 0, 0},  // an infinite number of minutes reads as 0
      // No place on the globe: refused whole, nothing read.
      {"12000.0,N,01131.000,E", false, -1, -1},
      {"4807.038,N,18100.000,E", false, -1, -1},
      {"4860.000,N,01131.000,E", false, -1, -1},  // 60 minutes
      {"9000.000,S,18000.000,W", true, -90, -180},
  };
  for (const Case& c : cases) {
    NMEAParser p(NMEAParser::NMEA_ANY_TALKER, 5000);
    feed(p, nmeaSentence("GPGGA,123519," + c.position + ",1,08,0.9,545.4,M,46.9,M,,"));
    const GPS_Data gps = p.getGPSData();
    EXPECT_EQ(bool(gps.positionAvailable), c.available) << c.position;
    // Compared even when the position is unavailable, because the flag and the coordinates are set
    // separately: a latitude of 0 clears the flag while the longitude is still read.
    EXPECT_NEAR(gps.latitude, c.latitude, 1e-12) << c.position;
    EXPECT_NEAR(gps.longitude, c.longitude, 1e-12) << c.position;
  }
}

TEST_F(NMEAParserTest, EachAcceptedSentenceStampsTheFix) {
  feed(parser, exampleGGA());
  const uint32_t first = parser.getGPSData().timeStamp;
  clock.advanceMs(1000);
  feed(parser, exampleGGA());
  EXPECT_EQ(first, 100000u);
  EXPECT_EQ(parser.getGPSData().timeStamp, 101000u);
}

// A buffer given with its arrival time is stamped and timed with it, not with the clock; the next
// characters read the clock again.
TEST_F(NMEAParserTest, SentencesOfABufferTakeItsArrivalTime) {
  const std::string noFixGGA = nmeaSentence("GPGGA,123520,,,,,0,00,99.9,545.4,M,46.9,M,,");
  const std::string buffer = exampleGGA() + noFixGGA;
  const char* next = buffer.data();
  // The call returns at the end of the first accepted sentence and leaves next behind it, so the
  // second call goes on with the rest of the buffer under a later arrival time.
  EXPECT_TRUE(parser.parse(next, buffer.data() + buffer.size(), 96000));
  EXPECT_EQ(parser.getGPSData().timeStamp, 96000u);
  // 5.5 s after the fix by its arrival time, the no-fix sentence is past its wait; by the clock
  // (100 s) it would not be.
  EXPECT_TRUE(parser.parse(next, buffer.data() + buffer.size(), 101500));
  EXPECT_EQ(parser.getGPSData().fixQuality, 0);
  EXPECT_EQ(parser.getGPSData().timeStamp, 101500u);
  EXPECT_EQ(feed(parser, exampleGGA()), 1);
  EXPECT_EQ(parser.getGPSData().timeStamp, 100000u);
}

TEST_F(NMEAParserTest, NoFixSentencesWaitForTheTimeOutAndThenClearThePosition) {
  const std::string noFixGGA = nmeaSentence("GPGGA,123520,,,,,0,00,99.9,545.4,M,46.9,M,,");
  feed(parser, exampleGGA() + gsa("3", satelliteFields({"04", "05"})));
  clock.advanceSecs(1);
  // One second after the fix the loss is not believed yet: the sentence is not accepted, and
  // quality and position stay.
  EXPECT_EQ(feed(parser, noFixGGA), 0);
  GPS_Data gps = parser.getGPSData();
  EXPECT_EQ(gps.utcSecond, 20);  // the time is taken all the same
  EXPECT_EQ(gps.fixQuality, 1);
  EXPECT_TRUE(gps.positionAvailable);
  clock.advanceSecs(5);
  // Now 6 s have passed since the fix, more than the 5 s allowed, so the same sentence is accepted
  // and clears the flags.
  EXPECT_EQ(feed(parser, noFixGGA), 1);
  gps = parser.getGPSData();
  EXPECT_EQ(gps.fixQuality, 0);
  EXPECT_DOUBLE_EQ(gps.hdop, 99.9);
  EXPECT_NEAR(gps.latitude, 48.1173, 1e-12);  // kept, but no longer available
  EXPECT_FALSE(gps.positionAvailable);
  EXPECT_FALSE(gps.altitudeAvailable);

  // A new fix restarts the wait, so that the second half can show that a GSA sentence of fix type
  // 1 ends a fix just as a GGA sentence of quality 0 does.
  feed(parser, exampleGGA() + gsa("3", satelliteFields({"04"})));
  clock.advanceSecs(6);
  EXPECT_EQ(feed(parser, gsa("1", satelliteFields({}))), 1);
  gps = parser.getGPSData();
  EXPECT_EQ(gps.fixType, 1);
  EXPECT_FALSE(gps.positionAvailable);
  EXPECT_FALSE(gps.altitudeAvailable);
}

TEST_F(NMEAParserTest, SatellitesListedInTheLastTwoAndAHalfSecondsCount) {
  feed(parser, gsa("3", satelliteFields({"01", "05", "07", "-"})));
  EXPECT_EQ(parser.getGPSData().satelliteCount, 3);  // "-" numbers no satellite
  clock.advanceSecs(1);
  feed(parser, gsa("3", satelliteFields({"01", "09"})));
  // Satellite 1 is listed in both sentences and counts once: 1, 5, 7 and 9. Being listed again
  // also renews its time.
  EXPECT_EQ(parser.getGPSData().satelliteCount, 4);
  // Satellites 5 and 7 were last listed 2.6 s ago and drop out, while 1 and 9 are 1.6 s old and
  // stay.
  clock.advanceSecs(1.6);
  feed(parser, gsa("3", satelliteFields({"12"})));
  EXPECT_EQ(parser.getGPSData().satelliteCount, 3);  // 1, 9 and 12
  const GPS_Data gps = parser.getGPSData();
  EXPECT_TRUE(gps.dopAvailable);
  EXPECT_DOUBLE_EQ(gps.pdop, 1.8);
  EXPECT_DOUBLE_EQ(gps.vdop, 1.5);
}

TEST_F(NMEAParserTest, RMCReadsSpeedTrackAndDate) {
  feed(parser, nmeaSentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
  GPS_Data gps = parser.getGPSData();
  EXPECT_EQ(gps.pvtStatus, 1);
  EXPECT_TRUE(gps.speedAvailable);
  // Speed and track are kept as sent, without conversion, and so is the two-digit year below.
  EXPECT_DOUBLE_EQ(gps.groundSpeed, 22.4);
  EXPECT_DOUBLE_EQ(gps.groundTrack, 84.4);
  EXPECT_TRUE(gps.dateAvailable);
  EXPECT_EQ(gps.day, 23);
  EXPECT_EQ(gps.month, 3);
  EXPECT_EQ(gps.year, 94);
  // Empty speed and track and a date of only five digits must clear the flags the first sentence
  // set, so old values do not pass for current ones.
  feed(parser, nmeaSentence("GPRMC,123520,A,4807.038,N,01131.000,E,,,23039,003.1,W"));
  gps = parser.getGPSData();
  EXPECT_FALSE(gps.speedAvailable);
  EXPECT_FALSE(gps.groundTrackAvailable);
  EXPECT_FALSE(gps.dateAvailable);
}

TEST_F(NMEAParserTest, EndlessNoiseKeepsMemoryBounded) {
  // An overlong sentence is dropped; the next one is read.
  const std::string overlong = "$GPGGA," + std::string(NMEASentenceFramer::MAX_SENTENCE_LENGTH, '1');
  EXPECT_EQ(feed(parser, overlong + exampleGGA()), 1);
  // Satellite numbers flooding in within the memory time are capped.
  for (int i = 0; i < 100; ++i) {
    std::vector<std::string> numbers;
    // The numbers run from 1000 to 2199, all different. The clock stands still, so none of the
    // 1200 expires and only the cap can hold the count at 256.
    for (int k = 0; k < 12; ++k) numbers.push_back(std::to_string(1000 + i * 12 + k));
    feed(parser, gsa("3", satelliteFields(numbers)));
  }
  EXPECT_EQ(parser.getGPSData().satelliteCount, 256);
}

TEST_F(NMEAParserTest, NumbersReadAlikeUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  // The locale may not be installed on the machine, and without it the test would prove nothing.
  if (!comma.cSwitched()) GTEST_SKIP() << DecimalCommaLocale::cMissingReason();
  EXPECT_EQ(feed(parser, exampleGGA()), 1);
  const GPS_Data gps = parser.getGPSData();
  EXPECT_NEAR(gps.latitude, 48.1173, 1e-12);
  // Number reading that follows the locale would stop at the full stop and give 0 here, and 545
  // for the altitude.
  EXPECT_DOUBLE_EQ(gps.hdop, 0.9);
  EXPECT_DOUBLE_EQ(gps.altitude, 545.4);
}
