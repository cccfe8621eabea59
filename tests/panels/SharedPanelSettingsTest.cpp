#include "SharedPanelSettings.h"

#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SharedPanelSettings, TheGeneralKeysAreReadAsStored) {
  const struct {
    const char* blacklist;  // null: absent
    std::vector<std::string> irrelevant;
    std::vector<std::string> relevant;
  } lists[] = {
      {nullptr, {}, {"FIR", ""}},
      {"FIR", {"FIR"}, {"fir", "CTA"}},
      {" FIR, CTA ,E", {"FIR", "CTA", "E"}, {" CTA ", "FIR, CTA"}},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.blacklist ? c.blacklist : "(absent)");
    DiagnosticsCapture diagnostics;
    IniFile ini;
    if (c.blacklist) ini.set("", "blacklist", c.blacklist);
    SharedPanelSettings settings;
    settings.readGeneralKeys(ini);
    for (const std::string& name : c.irrelevant) EXPECT_TRUE(settings.isIrrelevantAirspace(name)) << name;
    for (const std::string& name : c.relevant) EXPECT_FALSE(settings.isIrrelevantAirspace(name)) << name;
  }

  const struct {
    const char* level;  // null: absent
    int expected;
  } levels[] = {
      {nullptr, ISharedPanelSettings::LOW}, {"LOW", ISharedPanelSettings::LOW},
      {"MEDIUM", ISharedPanelSettings::MEDIUM}, {"HIGH", ISharedPanelSettings::HIGH},
      {"high", ISharedPanelSettings::LOW}, {"2", ISharedPanelSettings::LOW},
  };
  for (const auto& c : levels) {
    IniFile ini;
    if (c.level) ini.set("", "terrainDetailLevel", c.level);
    SharedPanelSettings settings;
    settings.readGeneralKeys(ini);
    EXPECT_EQ(settings.getTerrainDetailLevel(), c.expected) << (c.level ? c.level : "(absent)");
  }
}

// Each load reads the keys anew: what the last load set and this one lacks is gone.
TEST(SharedPanelSettings, ALoadReplacesWhatTheLastOneRead) {
  DiagnosticsCapture diagnostics;
  IniFile first;
  first.set("", "blacklist", "FIR,CTA");
  first.set("", "drawFPS", "1");
  first.set("", "terrainDetailLevel", "HIGH");
  SharedPanelSettings settings;
  settings.readGeneralKeys(first);
  ASSERT_TRUE(settings.isDrawFPS());

  IniFile second;
  second.set("", "blacklist", "E");
  settings.readGeneralKeys(second);
  EXPECT_FALSE(settings.isIrrelevantAirspace("FIR"));
  EXPECT_TRUE(settings.isIrrelevantAirspace("E"));
  EXPECT_FALSE(settings.isDrawFPS());
  EXPECT_EQ(settings.getTerrainDetailLevel(), ISharedPanelSettings::LOW);
}

// The map sets the point in every frame it draws: only a change asks for another frame. The clock
// stands still, so no timed ask of another test comes due in between.
TEST(SharedPanelSettings, OnlyAChangedInterestingPointAsksForARedraw) {
  ManualClock clock;
  clock.advanceSecs(86400);
  takeRedrawRequest();
  SharedPanelSettings settings;
  ChartPosition point{10.0, 50.0};
  const ChartPosition moved{10.0, 50.5};
  const ChartPosition* none = nullptr;
  const struct {
    const char* step;
    const ChartPosition* set;
    bool redraw;
  } steps[] = {
      {"absent at first", none, false}, {"a point", &point, true},   {"the same point", &point, false},
      {"a moved point", &moved, true}, {"absent", none, true},    {"absent again", none, false},
  };
  for (const auto& s : steps) {
    ChartPosition given = s.set ? *s.set : ChartPosition{0, 0};
    settings.setInterestingPoint(s.set ? &given : nullptr);
    EXPECT_EQ(takeRedrawRequest(), s.redraw) << s.step;
    ASSERT_EQ(settings.getInterestingPoint() != nullptr, s.set != nullptr) << s.step;
    if (s.set) {
      // The settings keep their own copy: the caller's may go.
      EXPECT_NE(settings.getInterestingPoint(), &given);
      EXPECT_EQ(settings.getInterestingPoint()->latitude, s.set->latitude) << s.step;
    }
  }

  // New panels forget the point without a frame of their own; setting it again asks for one.
  settings.setInterestingPoint(&point);
  takeRedrawRequest();
  settings.forgetInterestingPoint();
  EXPECT_EQ(settings.getInterestingPoint(), nullptr);
  EXPECT_FALSE(takeRedrawRequest());
  settings.setInterestingPoint(&point);
  EXPECT_TRUE(takeRedrawRequest());
}

}  // namespace
