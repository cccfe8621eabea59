/*
 * Checks the standard configuration the program writes, mainly by counting and placing its panels,
 * and then the default texts it is built with. The fixture saves the built configuration to a
 * temporary file, reads it back and turns each section P0, P1 and so on into a Panel. The tests
 * work on that list and go back to config, by section name, for keys a Panel does not hold. The
 * counts in the different tests describe the same 311 panels, so a change to the layout usually
 * has to be followed in several of them.
 */
#include "IniFile.h"
#include "TempDir.h"
#include "convertTo.h"
#include "standardFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

// One panel section in parsed form. The raw portraitText is kept beside the flag because landscape
// panels come in two spellings, "0" and empty, which both make portrait false.
struct Panel {
  std::string section;
  int factory;
  std::string name;
  int page;
  bool portrait;
  std::string portraitText;
  double sx, sy, tx, ty;
};

class StandardConfigTest : public TempDirTest {
 protected:
  void SetUp() override {
    // Read back from the file, as the program will.
    const std::string path = tmp.file("config.ini");
    ASSERT_TRUE(buildStandardConfig().save(path));
    config = IniFile(path);
    // A missing or unreadable count becomes 0 and leaves the list empty; the size check in
    // PanelKindsAndLayouts catches that.
    const int count = std::atoi(config.get("", "PanelCount").c_str());
    for (int i = 0; i < count; ++i) {
      const std::string s = "P" + std::to_string(i);
      // Text that is no number reads as 0 here, so a missing key looks like a valid edge at 0.
      // PanelKindsAndLayouts therefore also checks that the keys exist.
      const auto number = [&](const char* key) { return std::atof(config.get(s, key).c_str()); };
      panels.push_back({s, std::atoi(config.get(s, "FactoryIndex").c_str()), config.get(s, "FactoryName"),
                        std::atoi(config.get(s, "Page").c_str()), config.get(s, "Portrait") == "1",
                        config.get(s, "Portrait"), number("ViewPortSX"), number("ViewPortSY"), number("ViewPortTX"),
                        number("ViewPortTY")});
    }
  }

  IniFile config;
  std::vector<Panel> panels;
};

TEST_F(StandardConfigTest, GeneralSettings) {
  // General settings stand outside any named section, hence the empty section name in the lookups.
  const std::pair<const char*, const char*> expected[] = {
      {"major", "3"},           {"minor", "12"},          {"PanelCount", "311"},
      {"SensorCount", "1"},     {"ForwarderCount", "0"},  {"font", "Heebo Medium"},
      {"skinMode", "Modern Dark"}, {"trackMode", "True North"}, {"TEMPERATURE", "Celcius"},
      {"units", "ft|nm|knots"}, {"trafficWarningAlitude", "10000"}, {"D23", "0"},
      {"blacklist", "AMA, PROTECT, FIR, O, DO, OTHER, UIR, E, CTA, AOR, AOR-S, MVA, MVA-S, MRVA, ZONE"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(config.get("", key), value) << key;
  EXPECT_TRUE(config.isAvailable("", "preLandingReminder"));
  EXPECT_FALSE(config.isAvailable("", "D24"));
  EXPECT_FALSE(config.isSectionAvailable("S0"));
  // Sections count from 0, so 311 panels end at P310 and P311 must not exist.
  EXPECT_FALSE(config.isSectionAvailable("P311"));
}

TEST_F(StandardConfigTest, PanelKindsAndLayouts) {
  ASSERT_EQ(panels.size(), 311u);
  std::map<std::pair<int, std::string>, int> kinds;
  int portrait = 0, explicitZero = 0, emptyPortrait = 0;
  for (const Panel& p : panels) {
    // Index and name together form the key: a panel whose name does not belong to its index shows
    // up as a kind of its own and fails the comparison with the expected map.
    ++kinds[{p.factory, p.name}];
    portrait += p.portrait;
    explicitZero += p.portraitText == "0";
    emptyPortrait += p.portraitText.empty();
    EXPECT_TRUE(p.page >= 0 && p.page <= 11) << p.section;
    // Every panel lies on the screen with a positive size.
    EXPECT_TRUE(p.sx >= 0 && p.sy >= 0 && p.tx <= 1 && p.ty <= 1 && p.sx < p.tx && p.sy < p.ty) << p.section;
    for (const char* key : {"FactoryIndex", "FactoryName", "Page", "Portrait", "ViewPortSX", "ViewPortSY",
                            "ViewPortTX", "ViewPortTY", "SensorCount"}) {
      // A key with an empty value counts as available; the 78 panels with an empty Portrait pass
      // this check.
      EXPECT_TRUE(config.isAvailable(p.section, key)) << p.section << " " << key;
    }
  }
  // The counts add up to 311. Indexes 10 and 14 have no panel, and an unexpected kind fails as
  // much as a wrong count.
  const std::map<std::pair<int, std::string>, int> expected = {
      {{0, "AttitudeIndicator"}, 2}, {{1, "TurnCoordinator"}, 2}, {{2, "2D-Map"}, 14},
      {{3, "3D-Map"}, 14},           {{4, "Altimeter"}, 2},       {{5, "Compass"}, 2},
      {{6, "OneSegmentPanel"}, 83},  {{7, "WarningLamp"}, 20},    {{8, "VerticalSpeedIndicator"}, 2},
      {{9, "Ground/AirSpeedIndicator"}, 2}, {{11, "G-Meter"}, 2}, {{12, "BatteryPanel"}, 20},
      {{13, "CheckListPanel"}, 2},   {{15, "Details"}, 2},        {{16, "SideViewPanel"}, 8},
      {{17, "GlideInfoPanel"}, 2},   {{18, "EngineIndicator"}, 132}};
  EXPECT_EQ(kinds, expected);
  // 156 portrait panels, 77 with "0" and 78 with an empty text make 311, so no other spelling of
  // the flag occurs.
  EXPECT_EQ(portrait, 156);
  EXPECT_EQ(explicitZero, 77);
  EXPECT_EQ(emptyPortrait, 78);
}

TEST_F(StandardConfigTest, PanelsPerPage) {
  std::map<std::pair<bool, int>, int> perPage;
  for (const Panel& p : panels) ++perPage[{p.portrait, p.page}];
  // Panels on pages 0 to 11. The landscape row adds up to 155 and the portrait row to 156,
  // matching the totals in PanelKindsAndLayouts.
  const int landscape[] = {4, 14, 3, 13, 5, 19, 17, 1, 25, 27, 26, 1};
  const int portraitCounts[] = {4, 16, 3, 15, 5, 19, 14, 1, 25, 27, 26, 1};
  for (int page = 0; page < 12; ++page) {
    // The inner parentheses are needed: the preprocessor would otherwise split the macro's
    // argument at the comma within the braces.
    EXPECT_EQ((perPage[{false, page}]), landscape[page]) << "landscape page " << page;
    EXPECT_EQ((perPage[{true, page}]), portraitCounts[page]) << "portrait page " << page;
  }
}

TEST_F(StandardConfigTest, PortraitInstrumentPage) {
  std::map<std::string, std::tuple<double, double, double, double>> dials;
  std::vector<std::tuple<double, std::string>> readOuts;
  for (const Panel& p : panels) {
    if (!p.portrait || p.page != 5) continue;
    // Read-outs form a column at the left edge, 0.13 wide and 0.06 high each. They are collected
    // in a list, since several share one name.
    if (p.factory == 6) {
      EXPECT_DOUBLE_EQ(p.sx, 0);
      EXPECT_DOUBLE_EQ(p.tx, 0.13);
      EXPECT_NEAR(p.ty - p.sy, 0.06, 1e-9);
      readOuts.emplace_back(p.sy, config.get(p.section, "Type"));
      continue;
    }
    // Keyed by name, so a second panel of the same name would replace the first. The page's total
    // of 19 in PanelsPerPage, 8 here and 11 read-outs, guards against that.
    dials[p.name] = {p.sx, p.sy, p.tx, p.ty};
  }
  using R = std::tuple<double, double, double, double>;
  // Six dials fill two columns, 0.13 to 0.565 and 0.565 to 1, in three rows of a third each. Exact
  // comparison works because the decimal text in the file converts to the same double as the
  // literal.
  EXPECT_EQ(dials["Ground/AirSpeedIndicator"], (R{0.13, 0, 0.565, 0.333}));
  EXPECT_EQ(dials["AttitudeIndicator"], (R{0.565, 0, 1, 0.333}));
  EXPECT_EQ(dials["TurnCoordinator"], (R{0.13, 0.333, 0.565, 0.667}));
  EXPECT_EQ(dials["Compass"], (R{0.565, 0.333, 1, 0.667}));
  EXPECT_EQ(dials["Altimeter"], (R{0.13, 0.667, 0.565, 1}));
  EXPECT_EQ(dials["VerticalSpeedIndicator"], (R{0.565, 0.667, 1, 1}));
  EXPECT_EQ(dials["WarningLamp"], (R{0, 0, 0.1, 0.06}));
  EXPECT_EQ(dials["BatteryPanel"], (R{0.1, 0, 0.225, 0.06}));
  // Sorts by upper edge, so the types are compared from top to bottom whatever the order of the
  // sections in the file.
  std::sort(readOuts.begin(), readOuts.end());
  const char* types[] = {"HEADING", "BEARING", "GROUNDSPEED", "NEXTWPT", "DISTANCE", "ETE",
                         "ETA",     "UTC",     "SATCOUNT",    "HEADING", "ALTITUDE_AGL"};
  ASSERT_EQ(readOuts.size(), 11u);
  for (size_t i = 0; i < readOuts.size(); ++i) {
    // The first read-out starts at 0.06, right under the lamp and the battery, and the eleventh at
    // 0.66.
    EXPECT_NEAR(std::get<0>(readOuts[i]), 0.06 * (i + 1), 1e-9);
    EXPECT_EQ(std::get<1>(readOuts[i]), types[i]);
  }
}

TEST_F(StandardConfigTest, StatusPanelsAndGauges) {
  // These count only panels at the exact corner position for their orientation. A lamp or battery
  // elsewhere is not an error: 18 of the 20 lamps and 17 of the 20 batteries are expected there.
  int landscapeLamps = 0, landscapeBatteries = 0, portraitLamps = 0, portraitBatteries = 0;
  std::map<std::string, int> inputs;
  std::set<std::string> styles;
  for (const Panel& p : panels) {
    const auto at = [&](double sx, double sy, double tx, double ty) {
      return p.sx == sx && p.sy == sy && p.tx == tx && p.ty == ty;
    };
    if (p.factory == 7) {
      EXPECT_EQ(config.get(p.section, "Type"), "DEFAULTSENSORS");
      (p.portrait ? portraitLamps : landscapeLamps) += p.portrait ? at(0, 0, 0.1, 0.06) : at(0, 0, 0.056, 0.0946782);
    }
    if (p.factory == 12) {
      (p.portrait ? portraitBatteries : landscapeBatteries) +=
          p.portrait ? at(0.1, 0, 0.225, 0.06) : at(0.058, 0, 0.14, 0.0946782);
    }
    if (p.factory == 18) {
      ++inputs[config.get(p.section, "input")];
      styles.insert(config.get(p.section, "style"));
      EXPECT_TRUE(config.isAvailable(p.section, "green.start") && config.isAvailable(p.section, "secondRed.used"));
    }
  }
  EXPECT_EQ(landscapeLamps, 8);
  EXPECT_EQ(landscapeBatteries, 8);
  EXPECT_EQ(portraitLamps, 10);
  EXPECT_EQ(portraitBatteries, 9);
  // 22 inputs with six gauges each give the 132 EngineIndicator panels counted in
  // PanelKindsAndLayouts.
  EXPECT_EQ(inputs.size(), 22u);
  for (const auto& [input, count] : inputs) EXPECT_EQ(count, 6) << input;
  EXPECT_EQ(styles, (std::set<std::string>{"text", "vertical", "horizontal", "round"}));
}

TEST(StandardFiles, StandardConfigurationTextIsTheWholeLayoutOfItsOwnVersion) {
  IniFile read;
  read.setFromString(standardConfigINI());
  EXPECT_EQ(read.get("", "PanelCount"), "311");
  EXPECT_EQ(read.get("", "major"), "3");
  // The text itself carries version 3.8, while buildStandardConfig() yields 3.12 from the same
  // program. Both numbers are checked so that neither is mistaken for the other.
  EXPECT_EQ(read.get("", "minor"), "8");
  // What is written is stamped with the version the program expects.
  const IniFile written = buildStandardConfig();
  EXPECT_EQ(written.get("", "major"), "3");
  EXPECT_EQ(written.get("", "minor"), "12");
}

TEST(StandardFiles, DefaultTextsReadAsIniFiles) {
  IniFile calibration, aircraft, hotspot, external;
  calibration.setFromString(standardCalibrationINI);
  aircraft.setFromString(standardAircraftsINI);
  hotspot.setFromString(standardHotspotINI);
  external.setFromString(standardExtSensorConfigINI);
  EXPECT_EQ(calibration.get("", "restCalibEpochTime"), "0");
  EXPECT_EQ(aircraft.get("A0", "inverseGlideRatio"), "9.35");
  EXPECT_EQ(aircraft.get("A0", "Name"), "Default");
  // Only the length of the key is fixed here, not its text.
  EXPECT_EQ(hotspot.get("", "Key").size(), 14u);
  EXPECT_EQ(external.get("", "RS232BaudRate"), "4800");
  EXPECT_TRUE(external.isAvailable("", "btAddress"));
}

}  // namespace
