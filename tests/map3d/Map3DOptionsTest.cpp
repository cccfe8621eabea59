/*
 * Checks how the 3D map's options pass between the descriptor text of the settings form, the texts
 * stored in an ini section and the Map3DOptions struct. Two tests fill an IniFile, read it with
 * readMap3DOptions and compare the fields, while clampStoredMap3DRanges is checked on the stored
 * texts themselves. The last test looks at the fixed filters that map3DProfileFilter writes into a
 * caller's filter. Each test makes its own data, so they share no state and can run in any order.
 */
#include "IniFile.h"
#include "Map3DOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(Map3DOptions, TheSettingsFormShowsTheTwentyFiveRecordsInTheirOrder) {
  // In the flavor record the semicolons between the choices carry a backslash, because a bare
  // semicolon ends a record.
  const std::wstring records[] = {
      L"flavor,Flavor:,Normal\\;Hovering\\;Turnable,ONE_OF;",
      L"useSkyBox,Skybox,1,BOOLEAN;",
      L"renderSpeedBar,Render SpeedBar,1,BOOLEAN;",
      L"renderAltBar,Render AltitudeBar,1,BOOLEAN;",
      L"renderVSpeedBar,Render VerticalSpeedBar,1,BOOLEAN;",
      L"renderTrackBar,Render Track/BearingBar,1,BOOLEAN;",
      L"renderBank,Render Bank Angle / Lateral Acceleration,1,BOOLEAN;",
      L"renderRadar,Render Radar if available,1,BOOLEAN;",
      L"renderTunnel,Render Tunnel in the Sky (Procedures),1,BOOLEAN;",
      L"pfdVertRatio,Aspect Ratio of vertical PFD bars: ,0.3,DOUBLE;",
      L"speedRange,Speedrange of the SpeedBar [Knots]:,40,INT;",
      L"altRange,Altituderange of the AltitudeBar [feet]:,400,INT;",
      L"vSpeedRange,Verical Speedrange of the Vertical SpeedBar [feet/min]: ,400,INT;",
      L"trackRange,Range in degrees of the Track/BearingBar: ,40,INT;",
      L"terrain,Terrain & Obstacles,1,BOOLEAN;",
      L"lowObstacles,Low Obstacles,0,BOOLEAN;",
      L"privateAirports,Private Airports,0,BOOLEAN;",
      L"heliports,Heliports,0,BOOLEAN;",
      L"lowIFR,Low IFR Fixes,1,BOOLEAN;",
      L"highIFR,High IFR Fixes,0,BOOLEAN;",
      L"standAlone,standalone Fixes,0,BOOLEAN;",
      L"glider,Render UL/Gliderports,0,BOOLEAN;",
      L"closed,Render Closed Airports,0,BOOLEAN;",
      L"renderTrueMagHeading,Render True/Mag. Heading,0,BOOLEAN;",
      L"renderTrueAirspeed,Render True Airspeed (if available),1,BOOLEAN;"};
  // The records already end in their semicolon, so joining them needs no separator; one comparison
  // then covers texts, number and order together.
  std::wstring expected;
  for (const std::wstring& record : records) expected += record;
  EXPECT_EQ(map3DOptionsDescriptor(), expected);
}

TEST(Map3DOptions, ASectionWithoutKeysShowsRadarAndTunnelAndTakesTheTapeDefaults) {
  IniFile ini;
  ini.set("P1", "FactoryName", "3D-Map");
  const Map3DOptions o = readMap3DOptions(ini, "P1");
  EXPECT_EQ(o.flavor, Map3DFlavor::NORMAL);
  EXPECT_TRUE(o.renderRadar);
  EXPECT_TRUE(o.filter.renderTunnel);
  // The form's descriptor offers 1 for useSkyBox, the bars and lowIFR, yet a section without these
  // keys reads as off: the form's defaults are not the reader's.
  for (bool off : {o.useSkyBox, o.renderSpeedBar, o.renderAltBar, o.renderVSpeedBar, o.renderTrackBar, o.renderBank,
                   o.renderTrueMagHeading, o.renderTrueAirspeed, o.filter.elements.terrain, o.filter.elements.lowIFR}) {
    EXPECT_FALSE(off);
  }
  // The tapes divide by their ranges: a missing range is the default, never 0.
  EXPECT_EQ(o.speedRange, 40);
  EXPECT_EQ(o.altRange, 400);
  EXPECT_EQ(o.vSpeedRange, 400);
  EXPECT_EQ(o.trackRange, 40);
  EXPECT_DOUBLE_EQ(o.pfdVertRatio, 0.3);
}

TEST(Map3DOptions, StoredTextsReadAsNumbersFlavoursByExactNameAndRangesWithinLimits) {
  // A text that is no number counts as 0: "yes" leaves a flag off, and "x" as speedRange is raised
  // to the lower limit of 10. A stored 0 therefore gives 10, while a missing speedRange gives the
  // default 40.
  const struct {
    const char* key;
    const char* text;
    std::function<bool(const Map3DOptions&)> check;
  } cases[] = {
      {"flavor", "Hovering", [](const Map3DOptions& o) { return o.flavor == Map3DFlavor::HOVERING; }},
      {"flavor", "Turnable", [](const Map3DOptions& o) { return o.flavor == Map3DFlavor::TURNABLE; }},
      {"flavor", "hovering", [](const Map3DOptions& o) { return o.flavor == Map3DFlavor::NORMAL; }},
      {"renderSpeedBar", "2", [](const Map3DOptions& o) { return o.renderSpeedBar; }},
      {"renderSpeedBar", "yes", [](const Map3DOptions& o) { return !o.renderSpeedBar; }},
      {"renderTunnel", "0", [](const Map3DOptions& o) { return !o.filter.renderTunnel; }},
      {"highIFR", "1", [](const Map3DOptions& o) { return o.filter.elements.highIFR; }},
      {"speedRange", "0", [](const Map3DOptions& o) { return o.speedRange == 10; }},
      {"speedRange", "x", [](const Map3DOptions& o) { return o.speedRange == 10; }},
      {"speedRange", "60", [](const Map3DOptions& o) { return o.speedRange == 60; }},
      {"altRange", "-400", [](const Map3DOptions& o) { return o.altRange == 100; }},
      {"vSpeedRange", "2147483647", [](const Map3DOptions& o) { return o.vSpeedRange == 10000; }},
      {"trackRange", "720", [](const Map3DOptions& o) { return o.trackRange == 360; }},
      {"pfdVertRatio", "0", [](const Map3DOptions& o) { return o.pfdVertRatio == 0.05; }},
      {"pfdVertRatio", "7.5", [](const Map3DOptions& o) { return o.pfdVertRatio == 1.0; }},
      {"pfdVertRatio", "0.25", [](const Map3DOptions& o) { return o.pfdVertRatio == 0.25; }},
  };
  for (const auto& c : cases) {
    // A new IniFile for each case keeps a key of an earlier case from affecting the next one.
    IniFile ini;
    ini.set("P", c.key, c.text);
    EXPECT_TRUE(c.check(readMap3DOptions(ini, "P"))) << c.key << " = " << c.text;
  }
}

TEST(Map3DOptions, TheFormsRangesAreClampedAndAbsentKeysStayAbsent) {
  IniFile ini;
  ini.set("P", "speedRange", "0");
  ini.set("P", "trackRange", "90");
  ini.set("P", "pfdVertRatio", "-1");
  clampStoredMap3DRanges(ini, "P");
  EXPECT_EQ(ini.get("P", "speedRange"), "10");
  EXPECT_EQ(ini.get("P", "trackRange"), "90");
  EXPECT_EQ(ini.get("P", "pfdVertRatio"), "0.05");
  // Writing a clamped value for a missing key would replace the reader's default of 400 by the
  // lower limit of 100.
  EXPECT_FALSE(ini.getSection("P").count("altRange"));
}

TEST(Map3DOptions, FlyingProfilesImposeTheirFilters) {
  // terrain, lowObstacles, privateAirports, heliports, glider, closed, lowIFR, highIFR, standAlone
  const struct {
    int profile;
    bool flags[9];
  } cases[] = {{1, {true, false, true, false, true, false, false, false, false}},
               {2, {true, false, false, false, false, false, false, false, false}},
               {3, {true, false, false, false, false, false, true, false, false}},
               {4, {true, false, false, false, false, false, false, true, false}}};
  for (const auto& c : cases) {
    Map3DFilter filter;
    // The filter starts with the opposite of what all four profiles want for these three flags, so
    // a profile that left one of them alone would fail.
    filter.renderTunnel = false;
    filter.elements.standAlone = filter.elements.lowObstacles = true;
    ASSERT_TRUE(map3DProfileFilter(c.profile, filter));
    const IMap3D::Options& e = filter.elements;
    // The order has to match the flags in the cases, since the loop compares by index alone.
    const bool got[9] = {e.terrain, e.lowObstacles, e.privateAirports, e.heliports, e.glider,
                         e.closed,  e.lowIFR,       e.highIFR,         e.standAlone};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], c.flags[i]) << "profile " << c.profile << " flag " << i;
    EXPECT_TRUE(filter.renderTunnel);
  }
  Map3DFilter untouched;
  // The return value tells whether the number has a filter; 0 and 5 lie just outside the range 1
  // to 4.
  for (int profile : {0, 5, -1}) EXPECT_FALSE(map3DProfileFilter(profile, untouched)) << profile;
}
