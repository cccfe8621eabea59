// What the autopilot output reads of the hub, over a list of defaults the test sets and the
// settings file in a temporary home, without a hub.
#include "SensorAutopilotSource.h"

#include "DiagnosticsCapture.h"
#include "HomePaths.h"
#include "ISensorList.h"
#include "IniFile.h"
#include "ScriptedRecordSensor.h"
#include "SensorHubServices.h"
#include "TempDir.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The default sensor of each type as the test sets it; null for the others.
class DefaultSensorList : public ISensorList {
 public:
  int getSensorInterfaceCount() const override { return 0; }
  ISensor* getSensorInterface(int) const override { return nullptr; }
  ISensor* getDefaultSensor(ISensorData::Type type) const override {
    const auto entry = defaults.find(type);
    return entry != defaults.end() ? entry->second : nullptr;
  }
  ISensorDataFactory* getSensorDataFactory(ISensorData::Type) const override { return nullptr; }
  ISensor::WarningLevel getDefaultSensorsWarningLevel() const override { return ISensor::GOOD; }

  std::map<ISensorData::Type, ISensor*> defaults;
};

class SensorAutopilotSourceTest : public ::testing::Test {
 protected:
  SensorAutopilotSourceTest() : paths(tmp.path()) {
    tmp.write("data/.keep", "");
    services.paths = &paths;
  }

  // A source made now, as the hub makes it, from what the home holds.
  SensorAutopilotSource& makeSource() {
    source = std::make_unique<SensorAutopilotSource>(services, sensors,
                                                     [this](const std::wstring& text) { reports.push_back(text); });
    return *source;
  }
  std::string enabled() { return source->getAutopilotConfig()->get("", "GPRMC.enabled"); }

  TempDir tmp;
  HomePaths paths;
  SensorHubServices services;
  DefaultSensorList sensors;
  std::vector<std::wstring> reports;
  std::unique_ptr<SensorAutopilotSource> source;
  DiagnosticsCapture diagnostics;
  const std::string path = tmp.file("data/autopilotConfig.ini");
};

// Of a file that cannot be read whole the user is told what is used in its place (an empty file is
// damaged: the program never writes one); a missing or whole file is read in silence.
TEST_F(SensorAutopilotSourceTest, TheSettingsAreReadAndOnlyDamageIsTold) {
  const struct {
    const char* name;
    const char* file;  // null: none
    const char* copy;  // the last good copy; null: none
    const char* enabled;
    const wchar_t* told;  // empty: nothing
  } cases[] = {
      {"no file", nullptr, nullptr, "", L""},
      {"a whole file", "GPRMC.enabled = 1\n", nullptr, "1", L""},
      {"a damaged file with a good copy", "", "GPRMC.enabled = 1\n", "1",
       L"The last good copy of the settings is used."},
      {"a damaged file without a copy", "", nullptr, "",
       L"There is no good copy: the settings that could be read are used."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".bak");
    if (c.file) tmp.write("data/autopilotConfig.ini", c.file);
    if (c.copy) tmp.write("data/autopilotConfig.ini.bak", c.copy);
    reports.clear();
    makeSource();
    EXPECT_EQ(enabled(), c.enabled);
    if (*c.told == L'\0') {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(L"Error: the autopilot settings file " + convertUtf8ToWString(path), 0), 0u);
    EXPECT_NE(reports[0].find(c.told), std::wstring::npos) << convertWStringToUtf8String(reports[0]);
  }
}

TEST_F(SensorAutopilotSourceTest, TheSettingsAreWrittenOrTheFailureIsToldAndTheyHoldForTheRun) {
  makeSource().getAutopilotConfig()->set("", "GPRMC.enabled", "1");
  EXPECT_TRUE(source->writeAutopilotConfig());
  EXPECT_EQ(IniFile(path).get("", "GPRMC.enabled"), "1");
  EXPECT_EQ(makeSource().getAutopilotConfig()->get("", "GPRMC.enabled"), "1");
  EXPECT_TRUE(reports.empty());

  // The file is a folder now: neither it nor its copy can be written.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  source->getAutopilotConfig()->set("", "GPRMC.enabled", "0");
  EXPECT_FALSE(source->writeAutopilotConfig());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], L"Error: the autopilot settings could not be written to " + convertUtf8ToWString(path) +
                            L". They apply until the program ends.");
  EXPECT_EQ(enabled(), "0");
}

TEST_F(SensorAutopilotSourceTest, TheDefaultSensorsAreTheHubsAsTheyAreNow) {
  ScriptedRecordSensor gps("gps");
  makeSource();
  EXPECT_EQ(source->getDefaultSensor(ISensorData::GPS), nullptr);
  sensors.defaults[ISensorData::GPS] = &gps;
  EXPECT_EQ(source->getDefaultSensor(ISensorData::GPS), &gps);
  EXPECT_EQ(source->getDefaultSensor(ISensorData::HEADING), nullptr);
}

}  // namespace
