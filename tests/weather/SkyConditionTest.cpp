/*
 * Checks the summary of the sky that a Metar derives from its groups: the cloud layer that
 * matters, night, weather flags and wind. The tests turn short texts into reports through metarOf,
 * then compare the fields that getSkyCondition returns for a given longitude.
 */
#include "Metar.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// A report of the station ABCD whose groups are the text.
Metar metarOf(const std::string& text) {
  // The station comes first because a four-letter word in its place is taken as the name: without
  // it TSRA or SHSN could be read as a station instead of weather.
  std::list<std::string> line{"ABCD"};
  std::istringstream in(text);
  for (std::string word; in >> word;) line.push_back(word);
  return Metar(ReportLines{line});
}

TEST(SkyCondition, LayerChoicePrefersCeilingsThenTheLowest) {
  // A broken or overcast layer beats a lower scattered one, and among those the lowest wins:
  // SCT012 BKN030 OVC025 gives overcast at 2500 feet. CAVOK after BKN030 resets the amount but
  // leaves the height at 3000, while a layer after NSC counts as usual.
  const struct {
    const char* report;
    Ceiling::Type ceiling;
    int height;
  } cases[] = {
      {"FEW040 BKN025 OVC100", Ceiling::Broken, 2500},
      {"BKN250 SCT030", Ceiling::Scattered, 3000},
      {"OVC010 FEW005", Ceiling::Overcast, 1000},
      {"SCT012 BKN030 OVC025", Ceiling::Overcast, 2500},
      {"121150Z", Ceiling::SkyClear, SkyCondition::noCeiling},
      {"BKN030 CAVOK", Ceiling::SkyClear, 3000},
      {"NSC", Ceiling::SkyClear, -1},
      // Layers an automatic station could not measure (height -1): a broken or overcast one may be
      // low and counts as a ceiling, behind a measured one.
      {"BKN///", Ceiling::Broken, -1},
      {"SCT010 OVC///", Ceiling::Overcast, -1},
      {"OVC/// BKN020", Ceiling::Broken, 2000},
      {"//////CB", Ceiling::AmountUnknown, -1},
      {"//////TCU FEW040", Ceiling::Few, 4000},
      {"NSC FEW020", Ceiling::Few, 2000},
  };
  for (const auto& c : cases) {
    Metar metar = metarOf(c.report);
    const SkyCondition& sky = metar.getSkyCondition(0);
    EXPECT_EQ(sky.ceiling, c.ceiling) << c.report;
    EXPECT_EQ(sky.ceilingHeight, c.height) << c.report;
  }
}

TEST(SkyCondition, NightFollowsLocalSolarTime) {
  // Fifteen degrees of longitude make one hour: 18:30Z at -120 is 10:30 local and day, while
  // 01:30Z at -45 is 22:30 the evening before and night, so the sum must wrap around midnight.
  const struct {
    const char* report;
    double longitude;
    bool night;
  } cases[] = {{"121830Z", -120, false}, {"121830Z", 0, false}, {"122030Z", 0, true},
               {"120130Z", -45, true},   {"120730Z", 15, false}, {"120730Z", 0, true}};
  for (const auto& c : cases) {
    Metar metar = metarOf(c.report);
    EXPECT_EQ(metar.getSkyCondition(c.longitude).night, c.night) << c.report << " at " << c.longitude;
  }
}

TEST(SkyCondition, WeatherAndVisibilityFlags) {
  // Visibility counts as reduced below 5000 metres, so 4999 sets the flag and 5000 does not.
  // Showers set heavyOrShowers even when light, as in -SHRA, and drizzle counts as rain.
  const struct {
    const char* report;
    bool reduced, heavy, freezing, rain, snow, thunder;
  } cases[] = {
      {"BR", false, false, false, false, false, false},
      {"FG", true, false, false, false, false, false},
      {"BCFG", true, false, false, false, false, false},
      {"4999 FEW020", true, false, false, false, false, false},
      {"5000 FEW020", false, false, false, false, false, false},
      {"TSRA", false, false, false, true, false, true},
      {"FZDZ", false, false, true, true, false, false},
      {"SHSN", false, true, false, false, true, false},
      {"-RA", false, false, false, true, false, false},
      // Records act in order across groups: the later light rain clears the heavy snow's flag.
      {"+SN -RA", false, false, false, true, true, false},
      {"-SHRA", false, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    Metar metar = metarOf(c.report);
    const SkyCondition& s = metar.getSkyCondition(0);
    EXPECT_EQ(std::vector<bool>({s.reducedVisibility, s.heavyOrShowers, s.freezing, s.rain, s.snow, s.thunderstorm}),
              std::vector<bool>({c.reduced, c.heavy, c.freezing, c.rain, c.snow, c.thunder}))
        << c.report;
  }
}

TEST(SkyCondition, WindAndTheSummaryIsKeptAndCopied) {
  Metar variable = metarOf("VRB03KT");
  // A variable wind has no speed in the summary, although the group says 3 knots.
  EXPECT_EQ(variable.getSkyCondition(0).windSpeed, 0.0f);
  Metar metar = metarOf("121830Z 27015G25KT");
  const SkyCondition& first = metar.getSkyCondition(0);
  EXPECT_EQ(first.windDirection, 270.0f);
  EXPECT_EQ(first.windSpeed, 15.0f);
  EXPECT_FALSE(metar.getSkyCondition(-150).night);
  std::unique_ptr<Metar> copy(static_cast<Metar*>(metar.newCopy()));
  EXPECT_FALSE(copy->getSkyCondition(-150).night);
  EXPECT_EQ(copy->getTokens(), metar.getTokens());
}

}  // namespace
