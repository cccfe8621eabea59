/*
 * Runs the parsers of single report words over tables of tokens, each with the verdict and the
 * values it must give. A parser returns whether it accepts the word and writes its results through
 * reference arguments. The tests therefore check the verdict first and look at the values only
 * where the word was accepted, except for phenomena, whose list is compared in both cases.
 * Starting values are mostly chosen so that an output left unwritten shows up.
 */
#include "metarGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a comma after each text, so one string comparison covers content, count and order, and an
// empty list gives an empty string.
std::string codes(const std::list<Phenomena::Data>& list) {
  std::string out;
  for (const Phenomena::Data& data : list) out += std::string(data.getTranslation()) + ",";
  return out;
}

TEST(MetarGroups, PhenomenaDecodeCodesInOrderAndRefuseUnknownPairs) {
  const struct {
    const char* token;
    bool accepted;
    const char* texts;
  } cases[] = {
      {"-SHRA", true, "light,shower,rain,"},
      {"+FC", true, "heavy,funnel cloud tornado waterspout,"},
      {"TS+RA", true, "thunderstorm,heavy,rain,"},
      {"RASN", true, "rain,snow,"},
      {"+", true, "heavy,"},
      {"VCFG", true, "in vicinity,fog,"},
      {"S+H", false, ""},
      {"NSW", false, ""},
      {"//", false, ""},
      {"KT", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    // The list already holds fog, which shows that parsing appends and that a refused token adds
    // nothing: RASN must end as "fog,rain,snow," and S+H as "fog," alone.
    std::list<Phenomena::Data> list{{Phenomena::Fog, Phenomena::Obscuration}};
    EXPECT_EQ(parsePhenomena(list, c.token), c.accepted) << c.token;
    EXPECT_EQ(codes(list), std::string("fog,") + c.texts) << c.token;
  }
}

// A wind without a gust leaves the gust as the caller had it (kGustUntouched).
TEST(MetarGroups, WindReadsDirectionSpeedAndGustInKnots) {
  // No row expects a gust of 77, so finding it after the call proves that the parser did not write
  // one.
  constexpr double kGustUntouched = 77;
  const struct {
    const char* token;
    bool accepted;
    int direction;
    double speed;
    double gust;
  } cases[] = {
      {"27015KT", true, 270, 15, kGustUntouched},
      {"24010G25KT", true, 240, 10, 25},
      {"VRB03KT", true, -1, 3, kGustUntouched},
      {"00000KT", true, 0, 0, kGustUntouched},
      {"10010MPS", true, 100, 19.4384, kGustUntouched},
      // Three-digit speeds and gusts are read whole, not cut after two digits.
      {"340112KT", true, 340, 112, kGustUntouched},
      {"28050G110KT", true, 280, 50, 110},
      {"27015G3KT", false, 0, 0, 0},
      {"/////KT", false, 0, 0, 0},
      {"27015", false, 0, 0, 0},
      {"2701KT", false, 0, 0, 0},
      {"-2015KT", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int direction = 0;
    double speed = 0;
    double gust = kGustUntouched;
    // A wrong verdict ends the test here, because the values behind it would mean nothing. The
    // zeros in the refused rows are fillers and are never compared.
    ASSERT_EQ(parseWind(direction, speed, gust, c.token), c.accepted) << c.token;
    if (!c.accepted) continue;
    // A variable wind has no direction and is reported as -1, which keeps VRB03KT apart from the
    // calm 00000KT with its direction 0.
    EXPECT_EQ(direction, c.direction) << c.token;
    // Speeds come back in knots whatever the unit of the token: 10 metres per second times 1.94384
    // is 19.4384, hence the tolerance.
    EXPECT_NEAR(speed, c.speed, 0.01) << c.token;
    EXPECT_NEAR(gust, c.gust, 0.01) << c.token;
  }
}

// Heights are coded in hundreds of feet, so SCT040CB gives 4000. A height of -1 means that none
// was given or measured, while OVC000 is a real height of 0.
TEST(MetarGroups, CloudsAndVerticalVisibility) {
  const Ceiling::Convection none = Ceiling::NoConvection;
  const struct {
    const char* token;
    bool accepted;
    Ceiling::Type amount;
    int height;
    Ceiling::Convection convection;
  } cases[] = {
      {"SCT040CB", true, Ceiling::Scattered, 4000, Ceiling::Cumulonimbus},
      {"FEW020TCU", true, Ceiling::Few, 2000, Ceiling::ToweringCumulus},
      {"BKN025///", true, Ceiling::Broken, 2500, none},
      {"BKN090AC", true, Ceiling::Broken, 9000, none},
      {"OVC000", true, Ceiling::Overcast, 0, none},
      {"CLR", true, Ceiling::SkyClear, -1, none},
      {"NSC", true, Ceiling::SkyClear, -1, none},
      // What an automatic station could not measure is unknown, not absent.
      {"OVC///", true, Ceiling::Overcast, -1, none},
      {"BKN///", true, Ceiling::Broken, -1, none},
      {"FEW///CB", true, Ceiling::Few, -1, Ceiling::Cumulonimbus},
      {"//////CB", true, Ceiling::AmountUnknown, -1, Ceiling::Cumulonimbus},
      {"//////TCU", true, Ceiling::AmountUnknown, -1, Ceiling::ToweringCumulus},
      {"///015", true, Ceiling::AmountUnknown, 1500, none},
      // Groups that tell nothing about the sky.
      {"//////", false, Ceiling::SkyClear, 0, none},
      {"/////////", false, Ceiling::SkyClear, 0, none},
      {"//////KT", false, Ceiling::SkyClear, 0, none},
      {"VV002", false, Ceiling::SkyClear, 0, none},
      {"BKN01", false, Ceiling::SkyClear, 0, none},
      {"BKN/1/", false, Ceiling::SkyClear, 0, none},
      {"XYZ030", false, Ceiling::SkyClear, 0, none},
  };
  for (const auto& c : cases) {
    // No row expects NoCloudGroup, so an accepted token must set the amount.
    Ceiling::Type amount = Ceiling::NoCloudGroup;
    int height = 0;
    // Starting with a convection makes the parser clear it: BKN025/// has to come back as
    // NoConvection, not with the value left from the caller.
    Ceiling::Convection convection = Ceiling::ToweringCumulus;
    ASSERT_EQ(parseClouds(amount, height, convection, c.token), c.accepted) << c.token;
    if (!c.accepted) continue;
    EXPECT_EQ(amount, c.amount) << c.token;
    EXPECT_EQ(height, c.height) << c.token;
    EXPECT_EQ(convection, c.convection) << c.token;
  }
  int height = 0;
  EXPECT_TRUE(parseVerticalVisibility(height, "VV002"));
  EXPECT_EQ(height, 200);
  // Slashes are accepted as an unknown height and must replace the 200 of the previous call with
  // -1.
  EXPECT_TRUE(parseVerticalVisibility(height, "VV///"));
  EXPECT_EQ(height, -1);
  EXPECT_FALSE(parseVerticalVisibility(height, "VV0A2"));
}

// The parser sees the following word as well, because whole miles and their fraction are written
// apart: "1" with "1/2SM" is 1.5 miles of 1609.344 metres, 2414 after rounding. A lone "1" has no
// unit and is refused.
TEST(MetarGroups, VisibilityInMetresAndMiles) {
  constexpr VisibilityBound exact = VisibilityBound::Exact;
  const struct {
    const char* token;
    const char* next;
    bool accepted;
    int metres;
    VisibilityBound bound;
  } cases[] = {
      {"9999", "FEW020", true, 9999, exact},
      {"0800", "", true, 800, exact},
      {"P6SM", "", true, 9656, VisibilityBound::MoreThan},
      {"1/2SM", "", true, 805, exact},
      {"1", "1/2SM", true, 2414, exact},
      {"M1/4SM", "", true, 402, VisibilityBound::LessThan},
      {"9999NDV", "", true, 9999, exact},
      {"5NM", "", true, 9260, exact},
      // A second plain number is the lowest visibility in one direction, not a part of the first.
      {"9999", "1200", true, 9999, exact},
      {"9000", "2300", true, 9000, exact},
      // A bounded fraction completes no whole number of miles.
      {"1", "M1/4SM", false, 0, exact},
      {"1/0SM", "", false, 0, exact},
      {"520003", "", false, 0, exact},
      {"1", "", false, 0, exact},
      {"1", "1/0SM", false, 0, exact},
      {"2000SW", "", false, 0, exact},
      {"////", "", false, 0, exact},
      {"-5", "", false, 0, exact},
      {"1/SM", "", false, 0, exact},
  };
  for (const auto& c : cases) {
    // A negative visibility stands for none read yet; the parser accepts a token in this state.
    int visibility = -1;
    // Exact has to be written too, since the bound starts as something else.
    VisibilityBound bound = VisibilityBound::MoreThan;
    ASSERT_EQ(parseVisibility(visibility, bound, c.token, c.next), c.accepted) << c.token << " " << c.next;
    if (c.accepted) {
      EXPECT_EQ(visibility, c.metres) << c.token << " " << c.next;
      EXPECT_EQ(bound, c.bound) << c.token << " " << c.next;
    }
  }
  // Zero counts as a visibility already read, so the 9999 accepted in the table above is refused
  // here. A caller must start from a negative value.
  int already = 0;
  VisibilityBound bound = exact;
  EXPECT_FALSE(parseVisibility(already, bound, "9999", ""));
}

TEST(MetarGroups, TimesTemperaturesPressuresAndProbabilities) {
  // These four are reused by the calls below, so an accepted call must overwrite what an earlier
  // one left.
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_TRUE(parseValidity(a, b, c, d, "231212"));
  // The six-digit form names one day and two hours, and the day is used for both ends: 231212 runs
  // from day 23, 12 hours, to day 23, 12 hours.
  EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({23, 12, 23, 12}));
  EXPECT_TRUE(parseValidity(a, b, c, d, "2318/2406"));
  EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({23, 18, 24, 6}));
  // A runway visual range has the shape of a validity but is none.
  EXPECT_FALSE(parseValidity(a, b, c, d, "R27L/1200"));
  // Length and slash fit here, but the characters are not digits.
  EXPECT_FALSE(parseValidity(a, b, c, d, "ABCD/EFGH"));
  // An issue time without its Z, and days and hours out of range.
  EXPECT_FALSE(parseValidity(a, b, c, d, "011530"));
  // Day 0 is refused here, hour 25 in the next line.
  EXPECT_FALSE(parseValidity(a, b, c, d, "0012/0112"));
  EXPECT_FALSE(parseValidity(a, b, c, d, "0125/0212"));
  // A METAR trend's period: hours and minutes, across midnight too.
  EXPECT_TRUE(parseTrendPeriod(a, b, c, d, "0630/0800"));
  EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({6, 30, 8, 0}));
  EXPECT_TRUE(parseTrendPeriod(a, b, c, d, "2300/0100"));
  // The end may be earlier than the start and is handed over as written; the result carries no
  // day, so a caller has to see from 23:00 to 1:00 that midnight lies between.
  EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({23, 0, 1, 0}));
  // Minute 60 fails here and hour 25 in the next line.
  EXPECT_FALSE(parseTrendPeriod(a, b, c, d, "1060/1200"));
  EXPECT_FALSE(parseTrendPeriod(a, b, c, d, "2500/0100"));
  EXPECT_FALSE(parseTrendPeriod(a, b, c, d, "R27L/1200"));

  EXPECT_TRUE(parseFM(a, b, c, "FM121530"));
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({12, 15, 30}));
  // The number of digits keeps the two FM forms apart: parseFM needs day, hour and minute, while
  // parseTrendTime below takes FM1100 and refuses FM121530.
  EXPECT_FALSE(parseFM(a, b, c, "FM1215"));
  // The times of a METAR trend: hour and minute of the report's day, TL2400 being midnight.
  const struct {
    const char* prefix;
    const char* token;
    bool accepted;
    int hour;
    int minute;
  } trendTimes[] = {{"FM", "FM1100", true, 11, 0},  {"TL", "TL2400", true, 24, 0},  {"AT", "AT0845", true, 8, 45},
                    {"TL", "FM1100", false, 0, 0},  {"FM", "FM2500", false, 0, 0},  {"FM", "FM1160", false, 0, 0},
                    {"FM", "FM121530", false, 0, 0}, {"AT", "ATAB12", false, 0, 0}};
  for (const auto& t : trendTimes) {
    // The prefix is part of the question: FM1100 is a good time, yet it is refused when TL is
    // asked for.
    ASSERT_EQ(parseTrendTime(t.prefix, a, b, t.token), t.accepted) << t.token;
    if (t.accepted) {
      EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({t.hour, t.minute})) << t.token;
    }
  }
  EXPECT_TRUE(parseIssueTime(a, b, c, "121150Z"));
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({12, 11, 50}));
  EXPECT_FALSE(parseIssueTime(a, b, c, "12115Z"));
  // Days 1 to 31, hours 0 to 23, minutes 0 to 59; anything else is no issue time.
  for (const char* outOfRange : {"123456Z", "002300Z", "322300Z", "122400Z", "122360Z"}) {
    EXPECT_FALSE(parseIssueTime(a, b, c, outOfRange)) << outOfRange;
  }
  // Day, hour and minute all stand at their upper limit, which still belongs to the range.
  EXPECT_TRUE(parseIssueTime(a, b, c, "312359Z"));
  EXPECT_TRUE(parseVariableWind(a, b, "180V240"));
  EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({180, 240}));

  const struct {
    const char* token;
    bool accepted;
    int t;
    int d;
  } temperatures[] = {{"12/08", true, 12, 8},
                      {"M05/M07", true, -5, -7},
                      {"M00/M01", true, 0, -1},
                      {"1/2", true, 1, 2},
                      // No dew point (too dry or too cold to measure): the temperature stands alone.
                      {"25/", true, 25, missingDewPoint},
                      {"M62/", true, -62, missingDewPoint},
                      {"12/M", false, 0, 0},
                      {"/12", false, 0, 0},
                      {"//", false, 0, 0},
                      {"12/08Z", false, 0, 0},
                      {"M/05", false, 0, 0},
                      {"201/16", false, 0, 0}};
  for (const auto& t : temperatures) {
    // M marks a value below zero, so M05/M07 gives -5 and -7, and M00 gives plain 0. Each part has
    // one or two digits, which rules out 201/16.
    ASSERT_EQ(parseTempAndDewpoint(a, b, t.token), t.accepted) << t.token;
    if (t.accepted) {
      EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({t.t, t.d})) << t.token;
    }
  }

  double pressure = 0;
  EXPECT_TRUE(parseAltimeterSetting(pressure, "Q1013"));
  EXPECT_DOUBLE_EQ(pressure, 1013);
  EXPECT_TRUE(parseAltimeterSetting(pressure, "A2992"));
  // A2992 means 29.92 inches of mercury and is converted to hectopascals, at about 33.8638 to the
  // inch. Q1013 is in hectopascals already and passes unchanged.
  EXPECT_NEAR(pressure, 1013.205977, 1e-6);
  // The leading A alone does not make an altimeter setting; digits must follow.
  EXPECT_FALSE(parseAltimeterSetting(pressure, "AMD"));
  EXPECT_FALSE(parseAltimeterSetting(pressure, "Q////"));

  EXPECT_TRUE(parseProbability(a, "PROB30"));
  EXPECT_EQ(a, 30);
  EXPECT_TRUE(parseProbability(a, "PROB"));
  // PROB without a number is accepted and must reset the 30 of the previous call to 0.
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(parseProbability(a, "PROBX"));
}

}  // namespace
