#include "GroupReader.h"
#include "Metar.h"
#include "Taf.h"
#include "amlEscape.h"
#include "changeGroupLines.h"
#include "groupTranslation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::list<std::string> translationWords(const std::string& text) {
  std::list<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The items one line of a report of the kind decodes to, in order; reportStart: the line is the
// first of a report.
std::vector<std::string> items(const std::string& line, bool reportStart = false,
                               IChartElementReport::Type kind = IChartElementReport::TAF) {
  std::vector<std::string> out;
  const std::list<std::string> words = translationWords(line);
  for (const WeatherGroup& group : GroupReader::readLine(words, reportStart, kind)) {
    if (group.kind != WeatherGroup::NotDecoded) out.push_back(translateGroup(group));
  }
  return out;
}

TEST(Translation, WorkedMetarGivesEveryItemInOrder) {
  const Metar metar(ReportLines{translationWords("ABCD 121150Z 27015G25KT 9999 FEW020 BKN035 15/08 Q1013")});
  EXPECT_EQ(metar.calcAMLTranslation("", false),
            "<text><![CDATA[ABCD 121150Z 27015G25KT 9999 FEW020 BKN035 15/08 Q1013]]></text><text>"
            "Issue time: 11:50 of day 12 of this month</text><text>"
            "Wind from 270\xC2\xB0 at 15kt (28km/h) gusts: 25kt (46km/h)</text><text>"
            "Visibility 5.40NM (10.0km)</text><text>"
            "Clouds few at 2000feet (610m) AGL</text><text>"
            "Clouds broken at 3500feet (1067m) AGL</text><text>"
            "Temperature: 15 \xC2\xB0"
            "C (59 \xC2\xB0"
            "F) Dewpoint: 8 \xC2\xB0"
            "C (46 \xC2\xB0"
            "F)</text><text>"
            "QNH/Altimeter Setting: 1013mBar 29.91Hg</text><text></text>");
}

TEST(Translation, GroupsOfTafsAndMetars) {
  const struct {
    const char* line;
    std::vector<std::string> expected;
  } cases[] = {
      {"TEMPO 1215/1218 4000 -SHRA",
       {"Temporary weather changes:", "Valid from 15 to 18 UTC at day 12 of this month", "Visibility 2.16NM (4.0km)",
        "light shower rain"}},
      {"PROB30 TEMPO", {"30% probability:", "Temporary weather changes:"}},
      {"FM121530 FM120905",
       {"Valid from 15:30 UTC of day 12 of this month", "Valid from 9:05 UTC of day 12 of this month"}},
      {"2318/2406", {"Valid from 18 UTC of day 23 to 6 UTC of day 24 of this month"}},
      {"121205Z 120905Z",
       {"Issue time: 12:05 of day 12 of this month", "Issue time: 09:05 of day 12 of this month"}},
      {"VRB03KT", {"Wind variable at 3kt (6km/h)"}},
      {"180V240", {"Wind variable from 180\xC2\xB0 to 240\xC2\xB0"}},
      {"M05/M07", {"Temperature: -5 \xC2\xB0" "C (23 \xC2\xB0" "F) Dewpoint: -7 \xC2\xB0" "C (19 \xC2\xB0" "F)"}},
      {"A2992", {"QNH/Altimeter Setting: 1013mBar 29.92Hg"}},
      {"NSC BKN008CB", {"No significant clouds", "Cumulonimbus clouds broken at 800feet (244m) AGL"}},
      {"VV002 CAVOK NOSIG", {"Sky obscured, vertical visibility 200feet (61m) AGL", "Clouds and visibility ok",
                             "No significant changes expected in the following 2 hours."}},
      {"1 1/2SM", {"Visibility 1.30NM (2.4km)"}},
      // The last visibility of a line is decoded too; only the first of a line counts.
      {"BECMG 9999", {"Becoming:", "Visibility 5.40NM (10.0km)"}},
      {"4000 9999 FEW020", {"Visibility 2.16NM (4.0km)", "Clouds few at 2000feet (610m) AGL"}},
      // Bounds of a visibility in miles, a temperature without its dew point and a calm wind read as
      // the station wrote them.
      {"P6SM", {"Visibility more than 5.21NM (9.7km)"}},
      {"M1/4SM", {"Visibility less than 0.22NM (0.4km)"}},
      {"25/ M62/", {"Temperature: 25 \xC2\xB0" "C (77 \xC2\xB0" "F)", "Temperature: -62 \xC2\xB0" "C (-80 \xC2\xB0" "F)"}},
      {"00000KT 00000MPS", {"Wind calm", "Wind calm"}},
      {"00000G15KT", {"Wind from 0\xC2\xB0 at 0kt (0km/h) gusts: 15kt (28km/h)"}},
      // Garbled groups are not decoded, and nothing after the remarks' mark is.
      {"1/0SM /////KT 27015G3KT RMK A3001 9999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(items(c.line), c.expected) << c.line;
}

// Real reports: a station whose letters are weather codes (Singapore), weather joined by a slash
// (Chennai), and a day-and-time group out of range.
TEST(Translation, StationsSlashJoinedWeatherAndBadTimesOfRealReports) {
  const struct {
    const char* line;
    std::vector<std::string> expected;
  } cases[] = {
      {"METAR WSSS 280900Z 26009KT", {"Issue time: 09:00 of day 28 of this month", "Wind from 260\xC2\xB0 at 9kt (17km/h)"}},
      {"TAF WSSS 280500Z", {"Issue time: 05:00 of day 28 of this month"}},
      {"TAF AMD WSSS", {}},
      {"WSSS 280900Z", {"Issue time: 09:00 of day 28 of this month"}},
      {"SPECI TSRA", {}},
      {"TAF VOMM -RA/BR SCT020", {"light rain", "mist", "Clouds scattered at 2000feet (610m) AGL"}},
      {"VOMM RA/TSRA", {"rain", "thunderstorm rain"}},
      {"VOMM -RA/XX 1/2SM", {"Visibility 0.43NM (0.8km)"}},
      {"VOMM 123456Z 26009KT", {"Wind from 260\xC2\xB0 at 9kt (17km/h)"}},
      // A station that sent no report says so, whether METAR or TAF.
      {"TAF EGKB 182000Z NIL", {"Issue time: 20:00 of day 18 of this month", "The station sent no report"}},
      {"SVMC 211703Z AUTO NIL", {"Issue time: 17:03 of day 21 of this month", "The station sent no report"}},
  };
  for (const auto& c : cases) EXPECT_EQ(items(c.line, true), c.expected) << c.line;
  // Only the first line of a report holds its station: later lines read every token.
  EXPECT_EQ(items("TEMPO TSRA"), (std::vector<std::string>{"Temporary weather changes:", "thunderstorm rain"}));
  const Metar singapore(ReportLines{translationWords("METAR WSSS 280900Z 26009KT 9999 FEW018 31/24 Q1010")});
  EXPECT_EQ(singapore.getIdentifier(), "WSSS");
  EXPECT_EQ(singapore.calcAMLTranslation("", false).find("wind shear"), std::string::npos);
  const Taf chennai(ReportLines{translationWords("TAF VOMM 281700Z 2818/2924 05005KT 4000 -RA/BR SCT020 BKN100")});
  const std::string decoded = chennai.calcAMLTranslation("", false);
  EXPECT_NE(decoded.find("<text>light rain</text><text>mist</text>"), std::string::npos) << decoded;
}

// The change groups of a report received as one text, line by line after the observation's.
std::vector<std::vector<std::string>> changeGroupItems(const std::string& report) {
  const ReportLines lines = changeGroupLines(translationWords(report));
  const auto kind = report.compare(0, 3, "TAF") == 0 ? IChartElementReport::TAF : IChartElementReport::METAR;
  std::vector<std::vector<std::string>> out;
  for (auto line = std::next(lines.begin()); line != lines.end(); ++line) {
    std::vector<std::string> texts;
    for (const WeatherGroup& group : GroupReader::readLine(*line, false, kind)) {
      if (group.kind != WeatherGroup::NotDecoded) texts.push_back(translateGroup(group));
    }
    out.push_back(texts);
  }
  return out;
}

// A METAR trend keeps its times with its label, and every kind of change group is labelled.
TEST(Translation, TrendsAndChangeGroupsAreLabelledBlocks) {
  const struct {
    const char* report;
    std::vector<std::vector<std::string>> expected;
  } cases[] = {
      {"METAR ABCD 121050Z 27015KT 9999 Q1013 BECMG FM1100 TL1300 4000 RA",
       {{"Becoming:", "Valid from 11:00 UTC", "Valid until 13:00 UTC", "Visibility 2.16NM (4.0km)", "rain"}}},
      {"METAR VTSG 152100Z 27007KT 7000 VCSH SCT018 25/23 Q1006 TEMPO FM2200 TL2215 3000 +RA",
       {{"Temporary weather changes:", "Valid from 22:00 UTC", "Valid until 22:15 UTC", "Visibility 1.62NM (3.0km)",
         "heavy rain"}}},
      {"METAR ZSOF 221900Z 08002MPS 3500 BR NSC 19/19 Q1016 BECMG AT2000 2800 BR",
       {{"Becoming:", "Valid at 20:00 UTC", "Visibility 1.51NM (2.8km)", "mist"}}},
      // Australian trends give their period as hours and minutes of the report's day, not as days
      // and hours.
      {"METAR YBBN 240900Z 17005KT 9999 VCSH FEW014 SCT028 BKN039 23/22 Q1016 INTER 1000/1200 3000 SHRA BKN012",
       {{"Intermittent weather changes:", "Valid from 10:00 to 12:00 UTC", "Visibility 1.62NM (3.0km)", "shower rain",
         "Clouds broken at 1200feet (366m) AGL"}}},
      {"METAR YBBN 041130Z 15010KT 9999 SCT013 BKN028 BKN045 22/19 Q1018 INTER 1130/1300 16020G30KT 3000 SHRA BKN010 "
       "TEMPO 2300/0100 2000 DZ INTER 0630/0800 4000",
       {{"Intermittent weather changes:", "Valid from 11:30 to 13:00 UTC",
         "Wind from 160\xC2\xB0 at 20kt (37km/h) gusts: 30kt (56km/h)", "Visibility 1.62NM (3.0km)", "shower rain",
         "Clouds broken at 1000feet (305m) AGL"},
        {"Temporary weather changes:", "Valid from 23:00 to 1:00 UTC", "Visibility 1.08NM (2.0km)", "drizzle"},
        {"Intermittent weather changes:", "Valid from 6:30 to 8:00 UTC", "Visibility 2.16NM (4.0km)"}}},
      {"TAF ABCD 040500Z 0406/0506 16010KT 9999 SCT030 INTER 0406/0410 3000 SHRA PROB30 INTER 0412/0414 TSRA",
       {{"Intermittent weather changes:", "Valid from 6 to 10 UTC at day 4 of this month", "Visibility 1.62NM (3.0km)",
         "shower rain"},
        {"30% probability:", "Intermittent weather changes:", "Valid from 12 to 14 UTC at day 4 of this month",
         "thunderstorm rain"}}},
      // A from-group of its own still begins a change group.
      {"TAF ABCD 040500Z 0406/0506 16010KT FM040900 20012KT BECMG 0412/0414 9999",
       {{"Valid from 9:00 UTC of day 4 of this month", "Wind from 200\xC2\xB0 at 12kt (22km/h)"},
        {"Becoming:", "Valid from 12 to 14 UTC at day 4 of this month", "Visibility 5.40NM (10.0km)"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(changeGroupItems(c.report), c.expected) << c.report;
}

// An automatic station's cloud that it could not measure is told with what is unknown, so that the
// decoded lines never suggest a fair sky.
TEST(Translation, CloudsOfUnknownAmountOrHeightAreTold) {
  const struct {
    const char* line;
    std::vector<std::string> expected;
  } cases[] = {
      {"//////CB", {"Cumulonimbus clouds, amount and height unknown"}},
      {"//////TCU", {"Towering cumulus clouds, amount and height unknown"}},
      {"BKN///", {"Clouds broken, height unknown"}},
      {"FEW///CB", {"Cumulonimbus clouds few, height unknown"}},
      {"///015", {"Clouds at 1500feet (457m) AGL, amount unknown"}},
      {"FEW020TCU BKN025///", {"Towering cumulus clouds few at 2000feet (610m) AGL", "Clouds broken at 2500feet (762m) AGL"}},
      {"////// /////////", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(items(c.line, false, IChartElementReport::METAR), c.expected) << c.line;
  // Real reports, as the help page and the weather page show them.
  const Metar edinburgh(
      ReportLines{translationWords("METAR EGPF 092050Z AUTO 22017KT 7000 -RA FEW028/// BKN033/// //////TCU 12/09 Q1010")});
  EXPECT_NE(edinburgh.calcHTITranslation(false).find("Towering cumulus clouds, amount and height unknown\n"),
            std::string::npos)
      << edinburgh.calcHTITranslation(false);
  const Metar curacao(ReportLines{translationWords("METAR TDCF 131500Z 08002KT 9999 -TSRA BKN008 FEW///CB 26/25 Q1007")});
  EXPECT_NE(curacao.calcAMLTranslation("", false).find("<text>Cumulonimbus clouds few, height unknown</text>"),
            std::string::npos)
      << curacao.calcAMLTranslation("", false);
}

// A cancelled forecast says so, whether first issued or amended; its period is no forecast.
TEST(Translation, ACancelledForecastSaysSo) {
  const char* const cancelled = "This forecast was cancelled and does not apply";
  EXPECT_EQ(items("TAF EGDM 261557Z 2615/2618 CNL", true),
            (std::vector<std::string>{"Issue time: 15:57 of day 26 of this month",
                                      "Valid from 15 to 18 UTC at day 26 of this month", cancelled}));
  const Taf amended(ReportLines{translationWords("TAF AMD EGYD 280939Z 2809/2818 CNL")});
  EXPECT_EQ(amended.getIdentifier(), "EGYD");
  EXPECT_NE(amended.calcHTITranslation(false).find(std::string(cancelled) + "\n"), std::string::npos)
      << amended.calcHTITranslation(false);
  EXPECT_NE(amended.calcAMLTranslation("", false).find(std::string("<text>") + cancelled + "</text>"), std::string::npos);
}

// The help page reads an Australian trend's period as hours of the report's day, never as days.
TEST(Translation, MetarTrendPeriodOnTheHelpPage) {
  const Metar brisbane(changeGroupLines(translationWords(
      "METAR YBBN 240900Z 17005KT 9999 VCSH FEW014 SCT028 BKN039 23/22 Q1016 INTER 1000/1200 3000 SHRA BKN012")));
  const std::string page = brisbane.calcHTITranslation(false);
  EXPECT_NE(page.find("Valid from 10:00 to 12:00 UTC\n"), std::string::npos) << page;
  // Only the issue time names a day.
  EXPECT_EQ(page.find("of day", page.find("09:00 of day 24") + 7), std::string::npos) << page;
  // The same period in a TAF is days and hours.
  EXPECT_EQ(items("INTER 1000/1200"), (std::vector<std::string>{"Intermittent weather changes:",
                                                                "Valid from 0 UTC of day 10 to 0 UTC of day 12 of this month"}));
}

TEST(Translation, ANilReportIsMarkedAsSentWithoutWeather) {
  EXPECT_TRUE(Taf(ReportLines{translationWords("TAF EGKB 182000Z NIL")}).sentNoReport());
  EXPECT_TRUE(Metar(ReportLines{translationWords("METAR SVMC 211703Z AUTO NIL=")}).sentNoReport());
  EXPECT_FALSE(Metar(ReportLines{translationWords("METAR SVMC 211703Z 27015KT RMK NIL")}).sentNoReport());
  EXPECT_FALSE(Metar(ReportLines()).sentNoReport());
}

TEST(Translation, RawAndDecodedFormsKeepReceivedTextOutOfTheMarkup) {
  const Taf taf(ReportLines{translationWords("TAF ABCD 121100Z 1212/1312 <img> \"x\\y"), translationWords("TEMPO 1215/1218 ]]><text>")});
  const std::string aml = taf.calcAMLTranslation(" color=\"1,2,3,4\"", false);
  // Received text reaches the markup only as character data, whatever it holds.
  EXPECT_EQ(aml.find("<text color=\"1,2,3,4\">" + amlText("TAF ABCD 121100Z 1212/1312 <img> \"x\\y") + "</text><text>"),
            0u)
      << aml;
  EXPECT_NE(aml.find("<text color=\"1,2,3,4\">" + amlText("TEMPO 1215/1218 ]]><text>") +
                     "</text><text>Temporary weather changes:</text><text>"),
            std::string::npos)
      << aml;
  EXPECT_EQ(taf.calcAMLTranslation("", true), "<text>" + amlText("TAF ABCD 121100Z 1212/1312 <img> \"x\\y") +
                                                  "</text><text>" + amlText("TEMPO 1215/1218 ]]><text>") + "</text>");

  const std::string hti = taf.calcHTITranslation(false);
  EXPECT_NE(hti.find("\\T\"TAF ABCD 121100Z 1212/1312 <img>  x y\"\\n"), std::string::npos) << hti;
  // Two lines: exactly one line separator between them.
  EXPECT_NE(hti.find("\\n\\\\T\"TEMPO"), std::string::npos) << hti;
  EXPECT_EQ(taf.calcHTITranslation(true), "\\T\"TAF ABCD 121100Z 1212/1312 <img>  x y\nTEMPO 1215/1218 ]]><text>\n\"\\n");
  EXPECT_EQ(Taf(ReportLines()).calcHTITranslation(false), "");
}

}  // namespace
