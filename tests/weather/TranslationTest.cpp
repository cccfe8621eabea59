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

// The items one line decodes to, in order; reportStart: the line is the first of a report.
std::vector<std::string> items(const std::string& line, bool reportStart = false) {
  std::vector<std::string> out;
  const std::list<std::string> words = translationWords(line);
  for (const WeatherGroup& group : GroupReader::readLine(words, reportStart)) {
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
  std::vector<std::vector<std::string>> out;
  for (auto line = std::next(lines.begin()); line != lines.end(); ++line) {
    std::vector<std::string> texts;
    for (const WeatherGroup& group : GroupReader::readLine(*line, false)) {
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
