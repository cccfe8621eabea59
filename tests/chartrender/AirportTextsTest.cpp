/*
 * Checks the texts shown for an airport: the map label that grows as the map zooms in, the service
 * chosen to stand for the airport, the selection list, the page titles and the way frequencies are
 * written. Most tests call the text functions directly with tables of input and expected output.
 * The last part goes through AirportRenderer, which combines the chosen service with its
 * frequencies.
 */
#include "AirportRenderer.h"
#include "ChartRenderTesting.h"
#include "airportTexts.h"
#include "frequencyText.h"

namespace {

using Services = std::vector<std::pair<std::string, std::vector<Frequency>>>;

// Services are stored by name, so a name listed twice would keep only its last frequencies.
std::unique_ptr<AirportElement> airportWith(const std::string& ident, const std::string& name, const Services& services) {
  auto airport = makeAirport(ident, name, {8, 50});
  for (const auto& [service, frequencies] : services) airport->frequencies[service] = frequencies;
  return airport;
}

// No service gives a null pointer, reported here as "(none)". The name is returned as a copy
// because the entry belongs to the airport, which in the test below is a temporary.
std::string chosen(const AirportElement& airport) {
  const auto* best = findBestFrequencyForIndication(airport);
  return best ? best->first : "(none)";
}

using AirportTextsTest = ChartRenderTest;

}  // namespace

TEST(AirportTexts, MapLabelGrowsFromIdentToNameAndIdent) {
  struct Case {
    const char* ident;
    const char* name;
    double zoom;
    const char* label;
  };
  // The name joins the label at 0.2, not yet at 0.21. Names of up to 15 bytes stay whole. Longer
  // ones are cut at the last blank at or before byte 15: in NEW YORK KENNEDY INTERNATIONAL that is
  // byte 8, leaving "NEW YORK..". With no blank there, five bytes are kept. An empty name still
  // leaves its line break before the ident.
  const Case cases[] = {
      {"EDDF", "FRANKFURT MAIN", 0.21, "EDDF"},
      {"", "FRANKFURT MAIN", 0.5, ""},
      {"EDDF", "FRANKFURT MAIN", 0.2, "FRANKFURT MAIN\nEDDF"},
      {"EDDF", "", 0.1, "\nEDDF"},
      {"KJFK", "NEW YORK KENNEDY INTERNATIONAL", 0.1, "NEW YORK..\nKJFK"},
      {"", "ABCDEFGHIJKLMNOPQRST", 0.1, "ABCDE.."},
      {"", "ABCD EFGHIJKLMNO", 0.1, "ABCD.."},
      // The first blank searched from byte 15 down lies at byte 2: five bytes are kept.
      {"", "AB CDEFGHIJKLMNOP", 0.1, "AB CD.."},
      {"", "ABCDEFGHIJKLMNO", 0.1, "ABCDEFGHIJKLMNO"},
      {"", "ABCDEFGHIJKLMNO ", 0.1, "ABCDEFGHIJKLMNO.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(createAirportLabel(*makeAirport(c.ident, c.name, {8, 50}), c.zoom), c.label);
  }
}

TEST(AirportTexts, WordsAreWholeTokens) {
  struct Case {
    const char* text;
    const char* word;
    bool inside;
  };
  // Punctuation, blanks and tabs all separate words. "A B" is therefore never found, since no
  // single word can contain a blank. An empty text counts as one empty word, so the empty word is
  // found there but not in "TWR".
  const Case cases[] = {
      {"TWR/APP", "TWR", true},     {"LOWW-TWR", "TWR", true},   {"TOWERS", "TOWER", false},
      {"INFO (FIS)", "INFO", true}, {"INFO (FIS)", "FIS", true}, {"", "", true},
      {"TWR", "", false},           {"A B", "A B", false},       {"[RDO]!?", "RDO", true},
      {"TWR", "TW", false},         {"X=Y", "Y", true},          {"tab\tRADIO", "RADIO", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isWordInside(c.text, c.word), c.inside) << c.text << " / " << c.word;
}

TEST(AirportTexts, TheBestServiceForIndication) {
  struct Case {
    const char* ident;
    const char* name;
    Services services;
    const char* best;
  };
  // All services share one frequency, so only their names can decide.
  const std::vector<Frequency> f = {{118, 500}};
  // A service that carries the airport's name or ident goes before ATIS, and with INFO it goes
  // before TRAFFIC. GROUND loses to INFO and ATIS but is still chosen when it is the only one.
  const Case cases[] = {
      {"", "", {{"ATIS", f}, {"TOWER", f}, {"TWR", f}}, "TWR"},
      {"", "", {{"GROUND", f}, {"INFO", f}}, "INFO"},
      {"", "", {{"ATIS", f}, {"GROUND", f}}, "ATIS"},
      {"LSZS", "SAMEDAN", {{"ATIS", f}, {"SAMEDAN INFO", f}, {"SAMEDAN TRAFFIC", f}}, "SAMEDAN INFO"},
      {"", "SAMEDAN", {{"ATIS", f}, {"SAMEDAN TRAFFIC", f}}, "SAMEDAN TRAFFIC"},
      {"EDXY", "", {{"ATIS", f}, {"EDXY RADIO", f}}, "EDXY RADIO"},
      // Only ASCII letters are upper-cased, so a lower-case service name still matches.
      {"", "", {{"ATIS", f}, {"Tower", f}}, "Tower"},
      // At an equal rank the shorter name wins.
      {"", "", {{"LANGEN INFO", f}, {"INFO", f}}, "INFO"},
      {"", "", {{"GROUND", f}}, "GROUND"},
      {"", "", {}, "(none)"},
  };
  for (const Case& c : cases) {
    // The expected service marks the case in a failure message, as ident and name are often empty.
    SCOPED_TRACE(c.best);
    EXPECT_EQ(chosen(*airportWith(c.ident, c.name, c.services)), c.best);
  }
}

TEST_F(AirportTextsTest, SelectionListAndDetailsPage) {
  AirportRenderer renderer(&context, render);
  auto eddf = airportWith("EDDF", "FRANKFURT MAIN", {{"ATIS", {{118, 25}}}, {"TOWER", {{119, 900}, {124, 850}}}});
  EXPECT_EQ(renderer.getSelectionListLabel(eddf.get(), nullptr), "EDDF");
  // Only the chosen service is listed, so ATIS is missing although the airport has it. The last
  // argument adds the name as a first line.
  EXPECT_EQ(renderer.getSelectionListDetails(eddf.get(), nullptr, true),
            (std::vector<std::string>{"FRANKFURT MAIN", "TOWER", "119.900, 124.850"}));
  EXPECT_EQ(renderer.getSelectionListDetails(eddf.get(), nullptr, false),
            (std::vector<std::string>{"TOWER", "119.900, 124.850"}));
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, eddf.get(), nullptr);
  EXPECT_EQ(title, L"EDDF FRANKFURT MAIN");
  EXPECT_EQ(subtitle, L"119.900, 124.850 TOWER\n");

  struct Case {
    const char* ident;
    const char* name;
    bool heliport, privateUse;
    const wchar_t* title;
  };
  // An ident is followed by a blank even when the name is empty. Without ident and name the title
  // falls back to the kind of airport, put together from the private and heliport flags.
  const Case cases[] = {
      {"EDXY", "", false, false, L"EDXY "},        {"", "WIESE", false, false, L"WIESE"},
      {"", "", true, true, L"Private Heliport"},   {"", "", true, false, L"Heliport"},
      {"", "", false, true, L"Private Airport"},   {"", "", false, false, L"Airport"},
  };
  for (const Case& c : cases) {
    auto airport = makeAirport(c.ident, c.name, {8, 50});
    airport->heliport = c.heliport;
    airport->privateUse = c.privateUse;
    // The two strings still hold the text of the previous call. Expecting an empty subtitle
    // therefore also checks that the old frequencies are cleared when an airport has none.
    renderer.getTitles(title, subtitle, airport.get(), nullptr);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(subtitle, L"");
    // Without a service the list stays empty even for WIESE, whose name was asked for.
    EXPECT_TRUE(renderer.getSelectionListDetails(airport.get(), nullptr, true).empty());
    // The first character of an empty ident is 0, so the name is expected in its place.
    EXPECT_EQ(renderer.getSelectionListLabel(airport.get(), nullptr), *c.ident ? c.ident : c.name);
  }
}

TEST(AirportTexts, FrequenciesWithThreeKilohertzDigits) {
  // The kilohertz are padded to three digits; without that 121 and 5 would read 121.5, another
  // frequency.
  EXPECT_EQ(frequencyText({121, 5}), "121.005");
  EXPECT_EQ(frequencyText({118, 500}), "118.500");
  EXPECT_EQ(frequencyListText({{118, 500}, {121, 750}}), "118.500, 121.750");
  EXPECT_EQ(frequencyListText({}), "");
}
