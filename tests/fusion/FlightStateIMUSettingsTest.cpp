/*
 * Checks how the settings pass between a section of an ini file and their fields. Most tests put
 * text into an IniFile, call load on fresh settings and compare the fields; where reports matter,
 * the diagnostics capture is created before load runs. The last test goes through store and loads
 * the result again.
 */
#include "DiagnosticsCapture.h"
#include "FlightStateIMUSettings.h"
#include "IniFile.h"

#include <gtest/gtest.h>

TEST(FlightStateIMUSettings, MissingKeysTakeTheDefaults) {
  IniFile ini;
  ini.set("S1", "FactoryIndex", "0");
  FlightStateIMUSettings s;
  // Differs from the default of 0.33, so the test shows that load overwrites a field whose key is
  // missing instead of keeping its old value.
  s.AccSigma = 5;
  s.load(ini, "S1");
  EXPECT_EQ(s.timeout, 2000);
  EXPECT_EQ(s.AccSigma, 0.33);
  EXPECT_EQ(s.AngularSigma, 1.5);
  EXPECT_EQ(s.FallbackSpeed, 120);
  EXPECT_EQ(s.autoCalibRecoveryTime, 36000);
  EXPECT_TRUE(s.UseGPSFilter);
  EXPECT_EQ(s.lmodeSelected, 0);
  EXPECT_EQ(s.configMode, FlightStateIMUSettings::ASK_USER);
  EXPECT_EQ(s.unitAddress, FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS);
  // The tuning holds knots and the fusion takes metres per second: 120 * 0.514444444 =
  // 61.73333328.
  EXPECT_NEAR(s.fusionSettings(IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY).fallbackSpeed, 61.73333328,
              1e-9);
}

// The sensor unit is contacted at a numeric IPv4 address only; a host name or other text is reported
// and the unit's own address used.
TEST(FlightStateIMUSettings, UnitAddressIsANumericIPv4AddressOrTheDefault) {
  const struct {
    const char* stored;
    const char* used;
  } cases[] = {{"10.1.2.3", "10.1.2.3"},
               {"brimolith.local", FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS},
               {"10.1.2.300", FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS},
               {"::1", FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS}};
  for (const auto& c : cases) {
    IniFile ini;
    ini.set("S1", "brimolithAddress", c.stored);
    DiagnosticsCapture capture;
    FlightStateIMUSettings s;
    s.load(ini, "S1");
    EXPECT_EQ(s.unitAddress, c.used) << c.stored;
    // The key must be reported exactly when the stored text was not used; std::string compares
    // characters here, not pointers.
    EXPECT_EQ(capture.take().find("brimolithAddress") != std::string::npos, std::string(c.stored) != c.used) << c.stored;
  }
}

// A zero time-out, blur width or recovery time would make the fusion divide by zero: values the
// fusion cannot work with are reported and replaced by the default.
TEST(FlightStateIMUSettings, NumbersOutsideTheirRangeTakeTheDefault) {
  // A fraction is cut silently, 1500.9 to 1500, while a slerpPerSecond of 1.5 is replaced and
  // reported. Zero is refused for AccSigma but valid for RollContribution.
  struct Case {
    const char* key;
    const char* text;
    double expected;
    bool reported;
  } cases[] = {
      {"timeout", "0", 2000, true},           {"timeout", "1500.9", 1500, false},
      {"AccSigma", "0", 0.33, true},          {"MagSigma", "abc", 0.33, true},
      {"AngularSigma", "-1", 1.5, true},      {"AngularSigma", "2.5", 2.5, false},
      {"autoCalibRecoveryTime", "0", 36000, true}, {"slerpPerSecond", "1.5", 0.7, true},
      {"RollContribution", "0", 0, false},    {"MaxAcc", "0", 1.0, true},
  };
  for (const Case& c : cases) {
    DiagnosticsCapture diagnostics;
    IniFile ini;
    ini.set("S2", c.key, c.text);
    FlightStateIMUSettings s;
    s.load(ini, "S2");
    // The entry found holds a pointer to member, so one line reads whichever field the row names;
    // a row needs a key that findNumberKey knows.
    EXPECT_EQ(s.*FlightStateIMUSettings::findNumberKey(c.key)->value, c.expected) << c.key << " " << c.text;
    EXPECT_EQ(diagnostics.take().find(c.key) != std::string::npos, c.reported) << c.key << " " << c.text;
  }
}

TEST(FlightStateIMUSettings, ConfigModeByItsExactNameAndTheFilterFlag) {
  struct Case {
    const char* text;
    FlightStateIMUSettings::ConfigMode mode;
  } cases[] = {{"BRIMOLITH", FlightStateIMUSettings::BRIMOLITH},
               {"INTERNAL_AHRS", FlightStateIMUSettings::INTERNAL_AHRS},
               {"EXT_GNSS_ONLY", FlightStateIMUSettings::EXT_GNSS_ONLY},
               {"internal_ahrs", FlightStateIMUSettings::ASK_USER},
               {" INTERNAL_AHRS", FlightStateIMUSettings::ASK_USER},
               {"INTERNAL_AHRS ", FlightStateIMUSettings::ASK_USER}};
  for (const Case& c : cases) {
    IniFile ini;
    ini.set("S1", "configMode", c.text);
    FlightStateIMUSettings s;
    s.load(ini, "S1");
    EXPECT_EQ(s.configMode, c.mode) << c.text;
  }
  // Text such as yes turns the filter off, although a missing key leaves it on; a non-zero number
  // such as 2 turns it on.
  struct Flag {
    const char* text;
    bool on;
  } flags[] = {{"2", true}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
  for (const Flag& f : flags) {
    IniFile ini;
    ini.set("S1", "UseGPSFilter", f.text);
    FlightStateIMUSettings s;
    s.load(ini, "S1");
    EXPECT_EQ(s.UseGPSFilter, f.on) << f.text;
  }
}

TEST(FlightStateIMUSettings, ModeListEntriesGiveReferenceModeAndEstimator) {
  struct Case {
    // With 13 estimators, entries 1 to 13 are mode 1 and 14 to 26 are mode 2, so entry 26 gives
    // position 26 - 14 = 12. Entry -1 counts as mode 1, position 0. For modes 0, 3 and 4 the
    // position column is not compared.
    int entry, mode, position;
  } cases[] = {{0, 0, 0},  {1, 1, 0},  {13, 1, 12}, {14, 2, 0}, {26, 2, 12},
               {27, 3, 0}, {28, 4, 1}, {40, 4, 0},  {-1, 1, 0}};
  for (const Case& c : cases) {
    FlightStateIMUSettings s;
    s.lmodeSelected = c.entry;
    EXPECT_EQ(s.referenceMode(13), c.mode) << c.entry;
    if (c.mode == 1 || c.mode == 2) {
      EXPECT_EQ(s.estimatorPosition(13), c.position) << c.entry;
    }
  }
}

TEST(FlightStateIMUSettings, StoredKeysReadBack) {
  FlightStateIMUSettings s;
  s.timeout = 1500;
  s.MaxAcc = 2.5;
  s.UseGPSFilter = false;
  s.lmodeSelected = 14;
  s.restAccThreshhold = 0.1;
  IniFile ini;
  s.store(ini, "S3");
  EXPECT_EQ(ini.get("S3", "timeout"), "1500");
  EXPECT_EQ(ini.get("S3", "MaxAcc"), "2.5");
  EXPECT_EQ(ini.get("S3", "gpsK"), "1");
  EXPECT_EQ(ini.get("S3", "restAccThreshhold"), "0.1");
  EXPECT_EQ(ini.get("S3", "UseGPSFilter"), "0");
  EXPECT_FALSE(ini.isAvailable("S3", "configMode"));
  // The count is exact, so adding a key to store or dropping one changes it.
  EXPECT_EQ(ini.getSection("S3").size(), 15u);
  FlightStateIMUSettings back;
  back.load(ini, "S3");
  EXPECT_EQ(back.timeout, 1500);
  EXPECT_EQ(back.MaxAcc, 2.5);
  EXPECT_FALSE(back.UseGPSFilter);
  EXPECT_EQ(back.lmodeSelected, 14);
}
