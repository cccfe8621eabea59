/*
 * Checks how a SkyCondition becomes a station symbol: which wind barb it gets, which images are
 * stacked in which order, and whether the ceiling is written with them. Most inputs are filled in
 * by hand so that few properties vary at a time; the last test starts from report text and so
 * covers the path through Metar as well.
 */
#include "Metar.h"
#include "stationSymbol.h"

#include <gtest/gtest.h>

#include <sstream>

#include <string>
#include <vector>

namespace {

// Only the first layerCount entries of layers are in use. The suffix (red) carries the freezing
// flag, so one comparison checks image, order and tint.
std::vector<std::string> layerNames(const StationSymbol& symbol) {
  std::vector<std::string> names;
  for (int i = 0; i < symbol.layerCount; ++i)
    names.push_back(std::string(stationImageName(symbol.layers[i].image)) + (symbol.layers[i].freezing ? "(red)" : ""));
  return names;
}

SkyCondition windOf(float knots) {
  SkyCondition sky;
  sky.windSpeed = knots;
  return sky;
}

}  // namespace

TEST(StationSymbol, BarbsFollowTheSpeedWithExclusiveBounds) {
  // A speed on a bound takes the higher barb: 2.5 gives wind5 and 7.5 gives wind10, then a new one
  // every 5 knots up to wind40 at 37.5. There is no step at 42.5, so 44.9 keeps wind40, and wind50
  // runs from 45 to just below 55.
  const struct {
    float knots;
    const char* barb;
  } cases[] = {{0.11f, "wind0"},  {2.49f, "wind0"},   {2.5f, "wind5"},   {7.5f, "wind10"}, {12.5f, "wind15"},
               {17.5f, "wind20"}, {22.5f, "wind25"},  {27.5f, "wind30"}, {32.5f, "wind35"}, {37.5f, "wind40"},
               {44.9f, "wind40"}, {45.0f, "wind50"},  {54.9f, "wind50"}, {55.0f, "windAny"}, {160.0f, "windAny"}};
  for (const auto& c : cases) {
    const StationSymbol symbol = stationSymbolOf(windOf(c.knots));
    EXPECT_TRUE(symbol.barb) << c.knots;
    EXPECT_STREQ(stationImageName(symbol.barbImage), c.barb) << c.knots;
    // Only winds beyond the table have their speed written.
    EXPECT_EQ(symbol.speedLabel, std::string(c.barb) == "windAny") << c.knots;
  }
  // Up to 0.1 knots counts as calm and gets no barb at all, whereas 0.11 in the table still gets
  // wind0.
  for (const float calm : {0.0f, 0.1f}) EXPECT_FALSE(stationSymbolOf(windOf(calm)).barb) << calm;
}

TEST(StationSymbol, LayersInDrawingOrder) {
  SkyCondition overcast;
  overcast.ceiling = Ceiling::Overcast;
  overcast.ceilingHeight = 800;
  SkyCondition clearNight;
  // The ceiling keeps its default, which draws no cloud, so only the moon is left.
  clearNight.night = true;
  SkyCondition freezing;
  freezing.ceiling = Ceiling::Broken;
  freezing.ceilingHeight = SkyCondition::noCeiling;
  freezing.freezing = freezing.rain = freezing.snow = freezing.thunderstorm = true;
  SkyCondition showersWithoutRain;
  // This flag picks the heavy rain image only when rain is set too; alone it adds no layer.
  showersWithoutRain.heavyOrShowers = true;
  showersWithoutRain.reducedVisibility = true;
  showersWithoutRain.ceiling = Ceiling::Few;
  showersWithoutRain.ceilingHeight = 2500;
  SkyCondition heavyRain;
  heavyRain.heavyOrShowers = heavyRain.rain = true;
  heavyRain.ceiling = Ceiling::Scattered;
  // The sun or moon comes first, weather next and the cloud last. ceilingLabelLow does not depend
  // on a label being written: the broken layer without a height has it set all the same.
  const struct {
    const char* what;
    SkyCondition sky;
    std::vector<std::string> layers;
    bool ceilingLabel;
    bool low;
  } cases[] = {
      {"overcast: no sun, the ceiling written", overcast, {"overcast"}, true, false},
      {"clear at night", clearNight, {"moon"}, false, false},
      {"freezing: rain and snow red, lightning not", freezing,
       {"sun", "light_rain(red)", "snow(red)", "lightning", "broken"}, false, true},
      {"showers without rain draw no rain", showersWithoutRain, {"sun", "fog", "few"}, true, true},
      {"heavy rain", heavyRain, {"sun", "heavy_rain", "scattered"}, false, true},
  };
  for (const auto& c : cases) {
    const StationSymbol symbol = stationSymbolOf(c.sky);
    EXPECT_EQ(layerNames(symbol), c.layers) << c.what;
    EXPECT_EQ(symbol.ceilingLabel, c.ceilingLabel) << c.what;
    EXPECT_EQ(symbol.ceilingLabelLow, c.low) << c.what;
  }
}

TEST(StationSymbol, CeilingIsWrittenAsHundredsAndTwoDigits) {
  // The height splits into feet / 100 and feet % 100. Only the remainder is padded, so 1005 gives
  // 10 and 05 while 800 gives 8 and 00.
  const struct {
    int feet;
    const wchar_t* hundreds;
    const wchar_t* rest;
  } cases[] = {{2500, L"25", L"00"}, {800, L"8", L"00"}, {0, L"0", L"00"}, {1005, L"10", L"05"}, {12350, L"123", L"50"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ceilingHundreds(c.feet), c.hundreds) << c.feet;
    EXPECT_EQ(ceilingRest(c.feet), c.rest) << c.feet;
  }
}

// Cloud that an automatic station detected but could not measure never draws a clear sky, and a
// height that was not measured is not written.
TEST(StationSymbol, CloudOfUnknownAmountOrHeightIsDrawn) {
  // Cloud of unknown amount is drawn as few. Slashes after a height, as in BKN033///, leave the
  // height valid, so the last row has its ceiling written.
  const struct {
    const char* report;
    std::vector<std::string> layers;
    bool ceilingLabel;
  } cases[] = {
      {"METAR EGPF 091250Z AUTO 22017KT 9999 BKN/// 12/09 Q1010", {"sun", "broken"}, false},
      {"METAR EGPF 091250Z AUTO 22017KT 9999 //////CB 12/09 Q1010", {"sun", "few"}, false},
      {"METAR EGPF 091250Z AUTO 22017KT 9999 //////TCU 12/09 Q1010", {"sun", "few"}, false},
      {"METAR EGPF 091250Z AUTO 22017KT 9999 OVC/// 12/09 Q1010", {"overcast"}, false},
      // A measured ceiling is still the one written; a ceiling of unknown height beats a lower layer
      // that is none.
      {"METAR EGPF 091250Z AUTO 22017KT 9999 BKN010 OVC/// 12/09 Q1010", {"sun", "broken"}, true},
      {"METAR EGPF 091250Z AUTO 22017KT 9999 SCT005 BKN/// 12/09 Q1010", {"sun", "broken"}, false},
      {"METAR EGPF 091250Z AUTO 22017KT 7000 -RA FEW028/// BKN033/// //////TCU 12/09 Q1010",
       {"sun", "light_rain", "broken"}, true},
  };
  for (const auto& c : cases) {
    std::list<std::string> words;
    std::istringstream in(c.report);
    for (std::string word; in >> word;) words.push_back(word);
    Metar metar(ReportLines{words});
    const StationSymbol symbol = stationSymbolOf(metar.getSkyCondition(0));
    EXPECT_EQ(layerNames(symbol), c.layers) << c.report;
    EXPECT_EQ(symbol.ceilingLabel, c.ceilingLabel) << c.report;
  }
}
