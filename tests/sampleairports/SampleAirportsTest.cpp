/*
 * Checks the way of airport data from the OurAirports JSON list to a chart that can be searched.
 * Helpers build JSON text, parsed() turns it into an OurAirportsList, SampleAirportSet::airportOf
 * makes a record of one entry, and SampleAirportSet::write puts a whole list into a chart-data
 * folder. AirportHome then opens that folder as an ExtendedChart, and the lookups are compared
 * with the list, entry i against chart element i. The last test does this with a set built
 * beforehand and is skipped where there is none.
 */
#include "AirportElement.h"
#include "ChartServices.h"
#include "DiagnosticsCapture.h"
#include "ExtendedChart.h"
#include "HomePaths.h"
#include "OurAirportsList.h"
#include "SampleAirportSet.h"
#include "TempDir.h"
#include "iata2icao.h"
#include "mathUtils.h"
#include "remarkExtensions.h"
#include "stringUtils.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A program home over the chart-data folder of `folder`.
class AirportHome {
 public:
  // services keeps a pointer to this object's own paths, so a copied AirportHome would still point
  // into the first one. The tests declare the home before the chart, which makes it outlive the
  // chart.
  explicit AirportHome(const std::string& folder) : paths(folder) { services.paths = &paths; }
  std::unique_ptr<ExtendedChart> open() { return std::make_unique<ExtendedChart>(true, nullptr, 100000, services); }

  HomePaths paths;
  ChartServices services;
};

// The committed extract of the reference airports and a few odd ones (see
// tools/sampleairports/check-reference-airports.sh), one airport per line.
// The committed extract of the reference airports and a few odd ones (see
// tools/sampleairports/check-reference-airports.sh), one airport per line.
std::string referenceJson() {
  return TempDir::read(sourceDir() + "/tests/sampleairports/fixtures/reference-airports.json");
}

// An airport of the list at 1 degree north and east; `fields` replace or add fields.
std::string entryJson(const std::map<std::string, std::string>& fields) {
  // The values are raw JSON, so a text carries its own quotes while a number or list does not.
  // There is no elevation_ft by default, which makes the elevation unknown unless a test gives
  // one.
  std::map<std::string, std::string> entry = {
      {"ident", "\"A\""},           {"name", "\"A\""},         {"type", "\"medium_airport\""}, {"latitude_deg", "1"},
      {"longitude_deg", "1"},       {"municipality", "\"Town\""}, {"iso_country", "\"XX\""},      {"has_tower", "false"},
      {"runways", "[]"},            {"frequencies", "{}"}};
  // Assignment by key replaces a default or adds a new field, so no key appears twice.
  for (const auto& [key, value] : fields) entry[key] = value;
  std::string json;
  // The first field opens the object and the later ones start with a comma. The map is sorted by
  // key, so the defaults give {"frequencies":{} and then ,"has_tower":false and so on.
  for (const auto& [key, value] : entry) json += (json.empty() ? "{\"" : ",\"") + key + "\":" + value;
  return json + "}";
}

// An airport with one runway of 1000 ft with the ends given (JSON objects, comma-separated).
std::string runwayJson(const std::string& ends) {
  // The length of 1000 ft is what the tests of the displaced threshold measure against: 1000
  // passes, 1001 is refused.
  return entryJson({{"runways", "[{\"length_ft\":1000,\"width_ft\":50,\"surface\":\"grass\",\"lighted\":false,"
                                "\"ends\":[" + ends + "]}]"}});
}

// The reference airports but `without`, and the entries given, as a list.
std::string withEntries(const std::vector<std::string>& entries, const std::string& without = "") {
  // Works line by line and not with a JSON parser, so it relies on the fixture having each airport
  // whole on its own line.
  std::istringstream lines(referenceJson());
  std::vector<std::string> airports;
  for (std::string line; std::getline(lines, line);) {
    // Skips the lines that hold only the brackets of the list.
    if (line.empty() || line[0] != '{') continue;
    // The match includes the key and both quotes, so the identifier is not found in some other
    // field. It needs the fixture to have no space after the colon.
    if (!without.empty() && line.find("\"ident\":\"" + without + "\"") != std::string::npos) continue;
    // The separators are put in again below; a comma kept here would be doubled, or left before
    // the closing bracket.
    if (line.back() == ',') line.pop_back();
    airports.push_back(line);
  }
  airports.insert(airports.end(), entries.begin(), entries.end());
  std::string json = "[";
  // A size above 1 means that something follows the opening bracket, so the first airport gets no
  // comma.
  for (const std::string& airport : airports) json += (json.size() > 1 ? "," : "") + airport;
  return json + "]";
}

// Looks for the identifier the chart uses, which can differ from the entry's ident: AF-0005 with
// the GPS code OAKS is found as OAKS. The result refers into the list, so the list must outlive
// it.
const OurAirportsList::Entry& entryOf(const OurAirportsList& list, const std::string& ident) {
  for (const OurAirportsList::Entry& entry : list.entries()) {
    if (entry.chartIdentifier() == ident) return entry;
  }
  // Static, so that the reference returned after a failure stays valid and the test can run on to
  // its other checks.
  static const OurAirportsList::Entry none;
  ADD_FAILURE() << ident << " is not in the list";
  return none;
}

// The frequencies as "118.700" per service.
std::map<std::string, std::vector<std::string>> frequencyTexts(const AirportElement::Frequencies& frequencies) {
  std::map<std::string, std::vector<std::string>> texts;
  for (const auto& [service, list] : frequencies) {
    for (const Frequency& f : list) {
      char text[16];
      // The kilohertz are padded to three digits: 118 and 50 give "118.050", where a plain %d
      // would give "118.50".
      std::snprintf(text, sizeof text, "%d.%03d", f.megahertz, f.kilohertz);
      texts[service].push_back(text);
    }
  }
  return texts;
}

using FrequencyTexts = std::map<std::string, std::vector<std::string>>;

// EXPECT and not ASSERT, because gtest's ASSERT returns without a value and this function has to
// return one. The tests that go on to use the list check its size or look entries up by
// identifier.
OurAirportsList parsed(const std::string& json) {
  OurAirportsList list;
  EXPECT_TRUE(list.parse(json)) << list.error();
  return list;
}

bool contains(const std::list<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Every entry of the list is record i of the one data set: found under its identifier, its name
// and its IATA code, and near its own position.
void expectEveryAirportFound(ExtendedChart& chart, const OurAirportsList& list) {
  // Equal counts are the ground for taking index i of the list as index i of the chart. On a
  // mismatch only this helper is left, and the calling test goes on.
  ASSERT_EQ(chart.getStaticElementCount(), static_cast<int>(list.entries().size()));
  int misses = 0;
  // Stops after ten misses, so a broken set of thousands of airports does not flood the output.
  for (size_t i = 0; i < list.entries().size() && misses < 10; ++i) {
    const OurAirportsList::Entry& entry = list.entries()[i];
    const int index = static_cast<int>(i);
    // The cast gives null for an element that is no airport; the test of the pointer comes first
    // in the condition below, so nothing is read through it.
    auto* airport = dynamic_cast<AirportElement*>(chart.getChartElement(index));
    // The latitude is compared exactly, so a coordinate rounded on its way through the files
    // counts as a miss. Identifier and name are put into upper case for the search, and an entry
    // without an IATA code skips that one lookup.
    const bool found =
        airport && airport->ident == entry.chartIdentifier() && airport->position.latitude == entry.latitude &&
        contains(chart.getMatchingChartElements(convertStringToUpper(entry.chartIdentifier()), 1), index) &&
        contains(chart.getMatchingChartElements(convertStringToUpper(entry.name), 1), index) &&
        (entry.iataCode.empty() || contains(chart.getMatchingChartElements(entry.iataCode, 1), index)) &&
        contains(chart.findChartElementsInVicinity({entry.longitude, entry.latitude}, 0.5, true, false), index);
    if (!found) ++misses;
    EXPECT_TRUE(found) << entry.ident << " " << entry.name;
  }
}

std::string lowerCase(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can have for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every IATA code of the list leads through the program's table, in either letter case, to the
// identifier the chart files the airport under, and the name search finds the airport by it.
void expectEveryIATACodeLeadsToItsAirport(ExtendedChart& chart, const OurAirportsList& list) {
  int misses = 0;
  for (size_t i = 0; i < list.entries().size() && misses < 10; ++i) {
    const OurAirportsList::Entry& entry = list.entries()[i];
    if (entry.iataCode.empty()) continue;
    // Kept as a reference because its address is compared as well: the lower-case code must lead
    // to the same string object, not just to equal text. If two entries with different chart
    // identifiers shared a code, at least one of them would count as a miss.
    const std::string& identifier = getICAOForIATACode(entry.iataCode);
    const bool found = identifier == entry.chartIdentifier() &&
                       &getICAOForIATACode(lowerCase(entry.iataCode)) == &identifier &&
                       contains(chart.getMatchingChartElements(convertStringToUpper(identifier), 1), static_cast<int>(i));
    if (!found) ++misses;
    EXPECT_TRUE(found) << entry.iataCode << " gives \"" << identifier << "\" for " << entry.chartIdentifier() << " "
                       << entry.name;
  }
}

}  // namespace

TEST(OurAirportsList, EntriesAndTheirChecks) {
  const OurAirportsList list = parsed(referenceJson());
  ASSERT_EQ(list.entries().size(), 12u);
  const OurAirportsList::Entry& sfo = entryOf(list, "KSFO");
  EXPECT_EQ(sfo.iataCode, "SFO");
  // Compared exactly, as the parsed number must be the same double as the literal.
  EXPECT_EQ(sfo.latitude, 37.619806);
  EXPECT_EQ(sfo.elevationFeet, 13);
  ASSERT_EQ(sfo.runways.size(), 4u);
  const OurAirportsList::Runway& first = sfo.runways[0];
  EXPECT_EQ(first.lengthFeet, 8650);
  EXPECT_EQ(first.widthFeet, 200);
  EXPECT_TRUE(first.lighted);
  ASSERT_EQ(first.ends.size(), 2u);
  EXPECT_EQ(first.ends[0].ident, "01R");
  EXPECT_EQ(first.ends[0].headingTrue, 28.0);
  EXPECT_EQ(first.ends[0].displacedThresholdFeet, 238);
  EXPECT_EQ(first.ends[1].displacedThresholdFeet, 0);
  EXPECT_EQ(sfo.frequencies, (std::map<std::string, std::string>{{"atis", "113.7"}}));
  // One end or none is accepted by the parser, while the table below has three ends refused. What
  // becomes of such runways is decided when the record is made.
  EXPECT_EQ(entryOf(list, "KTIK").runways[1].ends.size(), 1u);
  EXPECT_TRUE(entryOf(list, "BGGH").runways[0].ends.empty());

  const std::string place = "\"latitude_deg\":1,\"longitude_deg\":1";
  // The extra fields must bring their own leading comma, as in ,"heading_degT":90; with an empty
  // text the end has no heading.
  const auto end = [&](const std::string& more) { return "{\"ident\":\"09\"," + place + more + "}"; };
  // Each row made with entryJson or runwayJson spoils one thing in an otherwise plain entry, so a
  // refusal can be put down to that one. The first text names the case in a failure message.
  const struct {
    const char* what;
    std::string json;
  } refused[] = {
      {"not an array", "{}"},
      {"empty", "[]"},
      {"cut short", referenceJson().substr(0, 100)},
      {"no name", "[" + entryJson({{"name", "\"\""}}) + "]"},
      {"no identifier", "[" + entryJson({{"ident", "\"\""}}) + "]"},
      {"latitude beyond the pole", "[" + entryJson({{"latitude_deg", "91"}}) + "]"},
      {"position as text", "[" + entryJson({{"longitude_deg", "\"1\""}}) + "]"},
      {"a heliport", "[" + entryJson({{"type", "\"heliport\""}}) + "]"},
      {"fractional elevation", "[" + entryJson({{"elevation_ft", "12.5"}}) + "]"},
      {"elevation as text", "[" + entryJson({{"elevation_ft", "\"high\""}}) + "]"},
      {"no runway list", "[" + entryJson({{"runways", "{}"}}) + "]"},
      {"an end without heading", "[" + runwayJson(end("")) + "]"},
      {"a heading off the compass", "[" + runwayJson(end(",\"heading_degT\":361")) + "]"},
      {"a threshold beyond the runway",
       "[" + runwayJson(end(",\"heading_degT\":90,\"displaced_threshold_ft\":1001")) + "]"},
      {"three ends", "[" + runwayJson(end(",\"heading_degT\":90") + "," + end(",\"heading_degT\":90") + "," +
                                      end(",\"heading_degT\":270")) + "]"},
      {"a frequency as a number", "[" + entryJson({{"frequencies", "{\"tower\":118.1}"}}) + "]"},
  };
  // A new list for each case, so no entries or error text can be left over from the one before. A
  // refused text must leave no entries at all and give a reason.
  for (const auto& c : refused) {
    OurAirportsList bad;
    EXPECT_FALSE(bad.parse(c.json)) << c.what;
    EXPECT_TRUE(bad.entries().empty()) << c.what;
    EXPECT_FALSE(bad.error().empty()) << c.what;
  }
  // The counterpart to the refused 1001: a threshold displaced by the full 1000 ft is still
  // accepted, so the limit is inclusive.
  EXPECT_TRUE(OurAirportsList().parse("[" + runwayJson(end(",\"heading_degT\":90,\"displaced_threshold_ft\":1000")) + "]"));
}

// The records hold what the list has: runways with their ends' names, thresholds (behind a
// displaced one), direction, elevations, size, surface and lights; frequencies of the band under
// the data sets' service names; a tower where the list names one or the airport is a large one.
TEST(SampleAirportSet, RecordsHoldWhatTheListHas) {
  const OurAirportsList list = parsed(referenceJson());
  const std::unique_ptr<AirportElement> sfo = SampleAirportSet::airportOf(entryOf(list, "KSFO"));
  EXPECT_EQ(sfo->ident, "KSFO");
  EXPECT_EQ(sfo->name, "San Francisco International Airport");
  EXPECT_EQ(sfo->position.longitude, -122.374821);
  EXPECT_EQ(sfo->elevation, 13);
  // Town and country come first, then the character 2 and the coded fields. The escape ends before
  // the i only because i is no hex digit; a key starting with a to f would need the literal split.
  EXPECT_EQ(sfo->remarks, "San Francisco, US\x02i=SFO");
  EXPECT_EQ(sfo->accuracy, 0);
  EXPECT_TRUE(sfo->towered);
  ASSERT_EQ(sfo->runways.size(), 4u);
  std::vector<std::string> names;
  for (const Runway& runway : sfo->runways) names.push_back(runway.name0 + "/" + runway.name1);
  // A vector, so the order of the runways in the list is checked along with the pairing of their
  // ends.
  EXPECT_EQ(names, (std::vector<std::string>{"01R/19L", "01L/19R", "10R/28L", "10L/28R"}));
  const Runway& r01R = sfo->runways[0];
  EXPECT_EQ(r01R.direction, 28);
  EXPECT_EQ(r01R.length, 8650);
  EXPECT_EQ(r01R.width, 200);
  EXPECT_TRUE(r01R.lights);
  EXPECT_EQ(r01R.surface, Runway::UNKNOWN);
  // Stops here if a flag is missing, since the values checked below count only when they are
  // marked as known.
  ASSERT_TRUE(r01R.threshold0Known && r01R.threshold1Known && r01R.elevation0Known && r01R.elevation1Known);
  EXPECT_EQ(r01R.elevation0, 12);
  EXPECT_EQ(r01R.elevation1, 10);
  // 01R's threshold lies 238 ft up the runway from its end; 19L's is its end.
  const ChartPosition end01R{-122.3809967, 37.60680008};
  // 238 ft are about 72.5 m, and the tolerance is half a metre. With the bearing check below this
  // fixes the side too: a threshold moved out from the runway instead of along it would have the
  // distance right but a bearing of 208.
  EXPECT_NEAR(calcDistance2(end01R, r01R.threshold0), 238 * 0.3048, 0.5);
  EXPECT_NEAR(calcBearing2(end01R, r01R.threshold0), 28.0, 0.5);
  // The end at 19L is not displaced, so its position must come through unchanged and is compared
  // exactly.
  EXPECT_EQ(r01R.threshold1.latitude, 37.62779999);
  EXPECT_EQ(r01R.threshold1.longitude, -122.3669968);
  // The list's service atis with the text 113.7 becomes ATIS with 113 MHz and 700 kHz.
  EXPECT_EQ(frequencyTexts(sfo->frequencies), (FrequencyTexts{{"ATIS", {"113.700"}}}));

  // A runway with one end keeps it; one without ends is left out, as are frequencies off the band.
  const std::unique_ptr<AirportElement> tinker = SampleAirportSet::airportOf(entryOf(list, "KTIK"));
  ASSERT_EQ(tinker->runways.size(), 2u);
  EXPECT_EQ(tinker->runways[1].name0, "18");
  EXPECT_EQ(tinker->runways[1].direction, 180);
  EXPECT_TRUE(tinker->runways[1].threshold0Known);
  EXPECT_FALSE(tinker->runways[1].threshold1Known);
  EXPECT_TRUE(tinker->runways[1].name1.empty());
  EXPECT_TRUE(tinker->frequencies.empty());
  EXPECT_FALSE(tinker->towered);
  // The parsed entry does have a runway, as the test above shows, but one without ends gives no
  // record.
  EXPECT_TRUE(SampleAirportSet::airportOf(entryOf(list, "BGGH"))->runways.empty());
  const std::unique_ptr<AirportElement> lleida = SampleAirportSet::airportOf(entryOf(list, "LEDA"));
  EXPECT_EQ(frequencyTexts(lleida->frequencies), (FrequencyTexts{{"APP", {"127.700"}}, {"TWR", {"121.325"}}}));
  EXPECT_TRUE(lleida->towered);

  // The other identifier goes into the remarks for the name search; an unknown elevation stays so.
  OurAirportsList other = parsed("[" + entryJson({{"ident", "\"AF-0005\""}, {"gps_code", "\"OAKS\""},
                                                   {"iata_code", "\"KHT\""}}) + "]");
  // The GPS code becomes the record's identifier. The entry's own ident moves to the remark field
  // g, next to the IATA code in i.
  const std::unique_ptr<AirportElement> khost = SampleAirportSet::airportOf(other.entries()[0]);
  EXPECT_EQ(khost->ident, "OAKS");
  RemarkExtension extension;
  parseRemarksExtension(khost->remarks, nullptr, &extension);
  EXPECT_EQ(extension, (RemarkExtension{{"i", "KHT"}, {"g", "AF-0005"}}));
  // The entry has no elevation, which must not turn into 0, a valid height at sea level.
  EXPECT_EQ(khost->elevation, AirportElement::UNKNOWN_ELEVATION);
}

TEST(SampleAirportSet, ReferenceAirportsTellTheRightList) {
  std::string problem;
  EXPECT_TRUE(SampleAirportSet::holdsReferenceAirports(parsed(referenceJson()), problem)) << problem;
  // Only RJTT is taken out, so the message must name that airport and no other.
  EXPECT_FALSE(SampleAirportSet::holdsReferenceAirports(parsed(withEntries({}, "RJTT")), problem));
  EXPECT_EQ(problem, "the list has no RJTT");
  const std::string moved = entryJson({{"ident", "\"RJTT\""}, {"gps_code", "\"RJTT\""}, {"iata_code", "\"HND\""},
                                       {"latitude_deg", "35.552299"}, {"longitude_deg", "139.9"}, {"elevation_ft", "35"}});
  // The real entry is dropped before the changed one is added, so the list holds RJTT once and the
  // check cannot pass on the true one.
  EXPECT_FALSE(SampleAirportSet::holdsReferenceAirports(parsed(withEntries({moved}, "RJTT")), problem));
  EXPECT_EQ(problem, "the list has RJTT with other data than published");
  // San Francisco without its runways.
  const std::string bare = entryJson({{"ident", "\"KSFO\""}, {"iata_code", "\"SFO\""}, {"latitude_deg", "37.619806"},
                                      {"longitude_deg", "-122.374821"}, {"elevation_ft", "13"}});
  // Position, elevation and IATA code are those of the real entry, so the check gets past the data
  // and fails on the empty runway list, with a message of its own.
  EXPECT_FALSE(SampleAirportSet::holdsReferenceAirports(parsed(withEntries({bare}, "KSFO")), problem));
  EXPECT_EQ(problem, "the list has KSFO without its runways");
}

// Written and read back through the navigation database: every airport found, the records whole
// with runways and frequencies, and the notice and licence beside the data.
TEST(SampleAirportSet, WrittenSetLoadsWithEveryAirport) {
  TempDir home;
  home.write("data/data.ini", "");
  home.write("licence.txt", "The licence's text\n");
  // The ChartData folder is made before the set is written, as the set goes into a SampleAirports
  // folder within it.
  mkdir(home.file("ChartData").c_str(), 0755);
  const OurAirportsList list = parsed(referenceJson());
  ASSERT_TRUE(SampleAirportSet::write(home.file("ChartData"), list,
                                      {"the-package", "0.2.1", "Open Database License (ODbL) 1.0", home.file("licence.txt")}));
  const std::string notice = TempDir::read(home.file("ChartData/SampleAirports/SOURCE.txt"));
  EXPECT_NE(notice.find("Contains information from OurAirports (ourairports.com), made available through the npm "
                        "package the-package 0.2.1 under the Open Database License (ODbL) 1.0"),
            std::string::npos)
      << notice;
  EXPECT_NE(notice.find("Airports: 12\nRunways: 32\n"), std::string::npos) << notice;
  // The licence text is copied from the file named in the call, under a fixed name beside the
  // notice.
  EXPECT_EQ(TempDir::read(home.file("ChartData/SampleAirports/LICENCE.txt")), "The licence's text\n");
  AirportHome airports(home.path());
  const std::unique_ptr<ExtendedChart> chart = airports.open();
  expectEveryAirportFound(*chart, list);
  for (size_t i = 0; i < list.entries().size(); ++i) {
    auto* read = dynamic_cast<AirportElement*>(chart->getChartElement(static_cast<int>(i)));
    // The record read back is compared with one made afresh from the same entry and not with the
    // list, so a difference here comes from writing or reading and not from the conversion.
    const std::unique_ptr<AirportElement> written = SampleAirportSet::airportOf(list.entries()[i]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->runways.size(), written->runways.size()) << read->ident;
    EXPECT_EQ(frequencyTexts(read->frequencies), frequencyTexts(written->frequencies)) << read->ident;
    EXPECT_EQ(read->towered, written->towered) << read->ident;
    // Bounded by both sizes: the check of the counts above does not stop the test, so a lost
    // runway must not lead to reading past the end.
    for (size_t r = 0; r < read->runways.size() && r < written->runways.size(); ++r) {
      EXPECT_EQ(read->runways[r].name0, written->runways[r].name0);
      EXPECT_EQ(read->runways[r].threshold0.latitude, written->runways[r].threshold0.latitude);
    }
  }
}

// The set that make run installs, as build-sample-airports.sh makes it from the npm package.
TEST(SampleAirportSet, TheWorldsAirportsLoadWithEveryAirport) {
  const char* folder = std::getenv("VANTREL_SAMPLE_AIRPORTS_HOME");
  // The pointer is tested first, as a std::string must not be made from null. The .sci file shows
  // that the set itself was built and not just that the variable is set.
  if (!folder || !std::ifstream(std::string(folder) + "/ChartData/SampleAirports.sci")) {
    GTEST_SKIP() << "the sample set was not built (npm registry unreachable)";
  }
  std::ifstream source(std::string(folder) + "/airports.json");
  // The parentheses round the first iterator are needed; without them the line would declare a
  // function named json.
  const std::string json((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const OurAirportsList list = parsed(json);
  // An unreadable or shortened source stops the test here, before an empty list could pass the
  // loops below without checking anything.
  ASSERT_GT(list.entries().size(), 5000u);
  // Must happen before the chart opens, so that the time taken is that of a load without this file
  // even when an earlier run left one. The result is ignored because the file may not exist.
  std::remove((std::string(folder) + "/ChartData/SampleAirports/AreaLeafesAcc.dat").c_str());
  AirportHome airports(folder);
  DiagnosticsCapture quiet;
  const double start = getSecs();
  const std::unique_ptr<ExtendedChart> chart = airports.open();
  // Only the opening is timed. The figure goes into the test report and has no limit, as it
  // depends on the machine.
  const double seconds = getSecs() - start;
  RecordProperty("airports", static_cast<int>(list.entries().size()));
  RecordProperty("firstLoadMilliseconds", static_cast<int>(seconds * 1000));
  expectEveryAirportFound(*chart, list);
  expectEveryIATACodeLeadsToItsAirport(*chart, list);
  // San Francisco with its four runways, Oakland with its tower and ATIS.
  const std::list<int> sfo = chart->getMatchingChartElements("KSFO", 1);
  // Needed before front(), which is undefined on an empty list.
  ASSERT_FALSE(sfo.empty());
  auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(sfo.front()));
  ASSERT_NE(airport, nullptr);
  // A set, so here the order of the runways does not matter, only that these four and no others
  // are there.
  std::set<std::string> runways;
  for (const Runway& runway : airport->runways) runways.insert(runway.name0 + "/" + runway.name1);
  EXPECT_EQ(runways, (std::set<std::string>{"01L/19R", "01R/19L", "10L/28R", "10R/28L"}));
  const std::list<int> oak = chart->getMatchingChartElements("KOAK", 1);
  ASSERT_FALSE(oak.empty());
  auto* oakland = dynamic_cast<AirportElement*>(chart->getChartElement(oak.front()));
  ASSERT_NE(oakland, nullptr);
  EXPECT_TRUE(oakland->towered);
  EXPECT_EQ(oakland->frequencies.count("ATIS"), 1u);
}
