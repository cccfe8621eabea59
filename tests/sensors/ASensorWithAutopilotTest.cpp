/*
 * Drives an ASensorWithAutopilot through a minimal subclass, with a hand-set clock and a fake host
 * that supplies fix, procedure, settings and settings form. A test sets time and host state and
 * calls Update, which runs updateAutopilotPackages; when sentences are due, that calls
 * handleAutopilotPackages, where the subclass counts the batch and keeps its text. A sensor reads
 * its settings at construction, so a test stores them first or has them read again.
 */
#include "ASensorWithAutopilot.h"
#include "FakeAutopilotHost.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Collects what the autopilot output hands it.
class AutopilotTestSensor : public ASensorWithAutopilot {
 public:
  // The override of -1 leaves the periods to the settings, which give 1 s where nothing is stored.
  AutopilotTestSensor(IAutopilotHost* host, const std::string& section, double periodOverride = -1)
      : ASensorWithAutopilot(host, section, "\r\n", periodOverride) {}

  std::string getName() override { return "Autopilot test sensor"; }
  bool Update() override {
    updateAutopilotPackages();
    return false;
  }
  uint32_t lastTimeUpdated(ISensorData::Type) override { return 0; }
  ISensorData* getData(ISensorData::Type) override { return nullptr; }
  bool isDataTypeSupported(ISensorData::Type) override { return false; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  WarningLevel getWarning(ISensorData::Type) override { return WRONG; }
  void handleAutopilotPackages() override {
    // The text is overwritten, not appended to, so it holds just the latest batch.
    ++handled;
    sent = accumulateData();
  }

  using ASensorWithAutopilot::offered;
  using ASensorWithAutopilot::packages;
  int handled = 0;
  std::string sent;
};

// The batch expected without a usable fix, in table order. GPGGA and PGRMZ have no void form and
// add not even a line end.
std::string voids() {
  using namespace autopilot;
  return voidGPRMC + "\r\n" + voidGPRMB + "\r\n" + voidGPXTE + "\r\n" + voidGPAPB + "\r\n" + voidPGRMH + "\r\n";
}

class ASensorWithAutopilotTest : public ::testing::Test {
 protected:
  // Half of the default period of 1 s, so with default settings a first Update finds nothing due.
  ManualClock clock{0.5};
  FakeAutopilotHost host;
};

TEST_F(ASensorWithAutopilotTest, BuildsEachEnabledSentenceOncePerPeriod) {
  AutopilotTestSensor sensor(&host, "Kind");
  sensor.Update();
  EXPECT_EQ(0, sensor.handled);  // not a full period after the start yet
  clock.setSecs(1.2);
  sensor.Update();
  EXPECT_EQ(1, sensor.handled);
  EXPECT_EQ(voids(), sensor.sent);  // without a fix GPGGA and PGRMZ say nothing but count as built
  // Exactly one period after the batch at 1.2 s is still too early; the next one comes at 2.3 s.
  clock.setSecs(2.2);
  sensor.Update();
  EXPECT_EQ(1, sensor.handled);
  clock.setSecs(2.3);
  host.giveFix();
  sensor.Update();
  EXPECT_EQ(2, sensor.handled);
  EXPECT_EQ(0u, sensor.sent.find("$GPRMC,123456.78,A,"));
  EXPECT_NE(std::string::npos, sensor.sent.find("$GPGGA,"));
  EXPECT_NE(std::string::npos, sensor.sent.find("$PGRMZ,1640,f,3*28\r\n"));
  host.sensor.levels[ISensorData::GPS] = ISensor::WRONG;
  clock.setSecs(3.4);
  sensor.Update();
  EXPECT_EQ(voids(), sensor.sent);
}

TEST_F(ASensorWithAutopilotTest, ReadsEnableFlagsAndPeriodsAsLeadingNumbers) {
  struct Case {
    const char* enabled;
    const char* period;
    bool isEnabled;
    double sendPeriod;
  };
  // Text is read up to the first character that cannot belong to a number: "1,5" gives 1, while
  // "yes" and "abc" give 0. A flag other than 0 enables, and a missing key means enabled with 1 s.
  const Case cases[] = {
      {"0", "2", false, 2},      {"yes", "0.5", false, 0.5}, {"2", "abc", true, 0},
      {" 1", "-1", true, -1},    {"1x", "1,5", true, 1},     {nullptr, nullptr, true, 1},
  };
  for (const Case& c : cases) {
    IniFile& config = host.getAutopilotConfig();
    // Removes the previous case's keys, so that a null entry really tests a missing key.
    config.removeSection("Kind");
    if (c.enabled != nullptr) config.set("Kind", "GPXTE.enabled", c.enabled);
    if (c.period != nullptr) config.set("Kind", "GPXTE.sendPeriod", c.period);
    AutopilotTestSensor sensor(&host, "Kind");
    EXPECT_EQ(c.isEnabled, sensor.packages[2].enabled) << (c.enabled ? c.enabled : "missing");
    EXPECT_EQ(c.sendPeriod, sensor.packages[2].sendPeriod) << (c.period ? c.period : "missing");
  }
  EXPECT_FALSE(host.config.isAvailable("Other", "GPRMC.enabled"));  // reading adds nothing
}

TEST_F(ASensorWithAutopilotTest, APeriodOfZeroSendsAtEveryUpdateAndAnUnofferedSentenceNever) {
  host.config.set("Kind", "GPXTE.sendPeriod", "0");
  // With 100 s for the others and a clock just past 0.5 s, GPXTE alone is due in each step.
  for (const char* id : {"GPRMC", "GPRMB", "GPGGA", "GPAPB", "PGRMZ", "PGRMH"}) host.config.set("Kind", std::string(id) + ".sendPeriod", "100");
  AutopilotTestSensor sensor(&host, "Kind");
  sensor.offered[0] = false;
  host.config.set("Kind", "GPRMC.enabled", "1");
  for (int i = 0; i < 3; ++i) {
    clock.advanceSecs(0.01);
    sensor.Update();
    EXPECT_EQ(autopilot::voidGPXTE + "\r\n", sensor.sent);
  }
  EXPECT_EQ(3, sensor.handled);
}

TEST_F(ASensorWithAutopilotTest, ConfirmedSettingsTakeEffectAtOnceAndAreSaved) {
  AutopilotTestSensor sensor(&host, "Kind");
  clock.setSecs(1.5);
  sensor.Update();
  bool done = false;
  bool cancelled = false;
  ASSERT_TRUE(sensor.editAutopilotSettings([&done] { done = true; }, [&cancelled] { cancelled = true; }));
  EXPECT_EQ("Kind", host.formSection);
  EXPECT_EQ(sensor.getSettingsGUICode(), host.formDescriptor);
  EXPECT_EQ(&host.config, host.formSettings);
  host.cancelForm();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(0, host.saves);

  host.config.set("Kind", "GPRMB.enabled", "0");
  host.confirmForm();
  EXPECT_TRUE(done);
  EXPECT_EQ(1, host.saves);
  // The last batch went out at 1.5 s, so one at 1.6 s shows that confirming makes the sentences
  // due without waiting out their period.
  clock.setSecs(1.6);
  sensor.Update();
  EXPECT_EQ(2, sensor.handled);
  EXPECT_EQ(std::string::npos, sensor.sent.find("$GPRMB"));
  EXPECT_NE(std::string::npos, sensor.sent.find("$GPXTE"));
}

TEST_F(ASensorWithAutopilotTest, WithoutAFormThereIsNothingToEdit) {
  host.offersForm = false;
  AutopilotTestSensor sensor(&host, "Kind");
  EXPECT_FALSE(sensor.editAutopilotSettings());
}

// The format must be held per sensor: if the two shared it, reading the settings of "Kind" last
// would make the Flybox sensor write 090.0 as well.
TEST_F(ASensorWithAutopilotTest, EachSensorKeepsItsOwnCourseFormat) {
  host.giveFix();
  host.giveProcedure();
  host.config.set("Flybox", "useNonIntegerCourseValues", "0");
  AutopilotTestSensor decimals(&host, "Kind");
  AutopilotTestSensor integers(&host, "Flybox");
  // The order in which the sensors read their settings does not matter.
  decimals.readAutopilotConfig();
  clock.setSecs(1.5);
  decimals.Update();
  integers.Update();
  EXPECT_NE(std::string::npos, decimals.sent.find("$GPAPB,A,A,0.50,R,N,V,V,090.0,T,EDDM,095.0,T,110.0,T*34"));
  EXPECT_NE(std::string::npos, integers.sent.find("$GPAPB,A,A,0.50,R,N,V,V,090,T,EDDM,095,T,110,T*2A"));
}

TEST_F(ASensorWithAutopilotTest, SettingsFormDescriptor) {
  // The form must show the override of 0.25 s in place of this stored value.
  host.config.set("Flybox", "GPXTE.sendPeriod", "-2");
  AutopilotTestSensor first(&host, "Kind");
  AutopilotTestSensor flybox(&host, "Flybox", 0.25);
  const std::wstring code = flybox.getSettingsGUICode();
  EXPECT_EQ(0u, code.find(L"GPRMC.enabled,Send GPRMC,1,BOOLEAN;GPRMC.sendPeriod,GPRMC send period [s]:,0.25,DOUBLE;"
                          L"GPRMB.enabled,Send GPRMB,1,BOOLEAN;"));
  EXPECT_NE(std::wstring::npos, code.find(L"GPXTE.sendPeriod,GPXTE send period [s]:,0.25,DOUBLE;"));
  EXPECT_EQ(L"PGRMH.enabled,Send PGRMH,1,BOOLEAN;PGRMH.sendPeriod,PGRMH send period [s]:,0.25,DOUBLE;"
            L"useNonIntegerCourseValues,Use non integer course values,1,BOOLEAN;",
            code.substr(code.find(L"PGRMH.enabled")));
  EXPECT_NE(std::wstring::npos, first.getSettingsGUICode().find(L"GPGGA send period [s]:,1,DOUBLE;GPAPB.enabled"));
}

}  // namespace
