/*
 * Checks that a parsed airport list agrees with a few well-known airports and turns its entries
 * into chart data records on disk. write runs airportOf over the entries, hands each record to a
 * ChartDataSetWriter and then adds the notice, the licence text and the description. airportOf
 * leaves the conversion of runways, thresholds, surfaces and frequencies to the small functions
 * above it. These keep no state between calls; each works from its arguments and constant tables.
 * write does not check the list itself, so a caller runs holdsReferenceAirports first, as main
 * does.
 */
#include "SampleAirportSet.h"

#include "AirportElement.h"
#include "ChartDataSetWriter.h"
#include "IniFile.h"
#include "convertTo.h"
#include "mathUtils.h"
#include "remarkExtensions.h"
#include "units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Longitude comes before latitude, the order in which positions are built throughout this code; a
// row with the two swapped would still compile but fail the distance check.
struct ReferenceAirport {
  const char* ident;
  const char* iata;
  double longitude;
  double latitude;
  int elevationFeet;
};

// One airport per continent, with its published position and elevation.
const ReferenceAirport REFERENCE_AIRPORTS[] = {
    {"EDDF", "FRA", 8.5706, 50.0333, 364},  {"KJFK", "JFK", -73.7789, 40.6398, 13},
    {"YSSY", "SYD", 151.1772, -33.9461, 21}, {"SBGR", "GRU", -46.4731, -23.4356, 2459},
    {"FAOR", "JNB", 28.2460, -26.1392, 5558}, {"RJTT", "HND", 139.7811, 35.5523, 35},
};
// Published positions and elevations differ a little between sources.
constexpr double REFERENCE_RADIUS = 3000.0;
// In feet, either way and inclusive: a reference of 364 accepts 344 to 384.
constexpr int REFERENCE_ELEVATION_MARGIN = 20;
// An airport whose runways are well known, each runway as its two ends.
const char* const REFERENCE_RUNWAYS_AIRPORT = "KSFO";
const char* const REFERENCE_RUNWAYS[][2] = {{"01L", "19R"}, {"01R", "19L"}, {"10L", "28R"}, {"10R", "28L"}};

// The aeronautical VHF band: navigation aids from 108 MHz, communication up to 137 MHz.
constexpr int LOWEST_MEGAHERTZ = 108, HIGHEST_MEGAHERTZ = 137;

// The list's services under the names the data sets give them.
const std::pair<const char*, const char*> SERVICE_NAMES[] = {
    {"atis", "ATIS"}, {"tower", "TWR"}, {"ground", "GND"}, {"clearance", "DEL"},
    {"unicom", "UNICOM"}, {"approach", "APP"}, {"departure", "DEP"}};

const std::pair<const char*, Runway::Surface> SURFACES[] = {
    {"asphalt", Runway::SOLID}, {"concrete", Runway::SOLID}, {"metal", Runway::SOLID}, {"gravel", Runway::CRACKED},
    {"grass", Runway::GRASS},   {"dirt", Runway::GRASS},     {"water", Runway::WATER}};

// Searches by the chart identifier, not by the list's own one, and returns the first match or
// null. The pointer refers into the list, so it holds only as long as the list is unchanged.
const OurAirportsList::Entry* findEntry(const OurAirportsList& list, const std::string& ident) {
  for (const OurAirportsList::Entry& entry : list.entries()) {
    if (entry.chartIdentifier() == ident) return &entry;
  }
  return nullptr;
}

// An empty text does not count as digits, so "118." and ".5" are refused by frequencyOf, as are
// signs and spaces.
bool isDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "118.03" as 118 MHz and 30 kHz; false for a text that is not a frequency of the band.
bool frequencyOf(const std::string& text, Frequency& frequency) {
  // Without a point, substr takes the whole text as megahertz and the fraction becomes "0": "121"
  // gives 121 MHz and 0 kHz.
  const size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "0" : text.substr(dot + 1);
  // At most three digits a side keeps atoi far from overflow and leaves no digits finer than a
  // kilohertz to be dropped silently.
  if (!isDigits(whole) || whole.size() > 3 || !isDigits(fraction) || fraction.size() > 3) return false;
  // Padding on the right gives the digits their decimal weight: "03" becomes "030", thus 30 kHz,
  // and "5" becomes "500". Read without it, "5" would mean 5 kHz.
  fraction.resize(3, '0');
  frequency.megahertz = std::atoi(whole.c_str());
  frequency.kilohertz = std::atoi(fraction.c_str());
  // The upper limit itself belongs to the band but nothing above it: 137.000 passes, 137.025 does
  // not. The parameter has been filled by now even when the answer is false, so callers use it
  // only on true.
  return frequency.megahertz >= LOWEST_MEGAHERTZ &&
         (frequency.megahertz < HIGHEST_MEGAHERTZ ||
          (frequency.megahertz == HIGHEST_MEGAHERTZ && frequency.kilohertz == 0));
}

AirportElement::Frequencies frequenciesOf(const OurAirportsList::Entry& entry) {
  AirportElement::Frequencies frequencies;
  for (const auto& [service, name] : SERVICE_NAMES) {
    const auto given = entry.frequencies.find(service);
    Frequency frequency;
    // The entry for a name is made only once a frequency has passed, so a name in the result means
    // there is a usable frequency; airportOf relies on this when it looks for "TWR".
    if (given != entry.frequencies.end() && frequencyOf(given->second, frequency)) frequencies[name].push_back(frequency);
  }
  return frequencies;
}

// The match is exact, including case; an empty or unlisted word gives UNKNOWN.
int32_t surfaceOf(const std::string& word) {
  for (const auto& [name, surface] : SURFACES) {
    if (word == name) return surface;
  }
  return Runway::UNKNOWN;
}

// Where a landing on the end begins: the end moved along its heading by the displacement.
ChartPosition thresholdOf(const OurAirportsList::RunwayEnd& end) {
  const ChartPosition start{end.longitude, end.latitude};
  if (end.displacedThresholdFeet <= 0) return start;
  const double metres = end.displacedThresholdFeet * units::METRES_PER_FOOT;
  const double heading = end.headingTrue / DEGREES_PER_RADIAN;
  // A true heading runs clockwise from north, so its sine is the share along the first axis and
  // its cosine the share along the third. At heading 90 the whole displacement falls on the first,
  // at 0 on the third.
  return Vector3df642ChartPosition(start, {std::sin(heading) * metres, 0.0, std::cos(heading) * metres});
}

// The elevation is copied even when it is not known; readers must look at the flag, since the
// number is then just the list's default.
void setEnd(const OurAirportsList::RunwayEnd& end, std::string& name, ChartPosition& threshold, bool& thresholdKnown,
            int32_t& elevation, bool& elevationKnown) {
  name = end.ident;
  threshold = thresholdOf(end);
  thresholdKnown = true;
  elevation = end.elevationFeet;
  elevationKnown = end.elevationKnown;
}

// Needs at least one end, because front() on an empty vector is undefined; airportOf leaves out
// runways without ends before calling. With a single end, the fields of the second keep the
// defaults of Runway.
Runway runwayOf(const OurAirportsList::Runway& given) {
  Runway runway;
  runway.surface = surfaceOf(given.surface);
  runway.length = given.lengthFeet;
  runway.width = given.widthFeet;
  runway.lights = given.lighted;
  const OurAirportsList::RunwayEnd& first = given.ends.front();
  // Rounding can reach 360, as 359.6 does; the remainder turns that into 0, so that north has one
  // value.
  runway.direction = static_cast<int32_t>(std::lround(first.headingTrue)) % 360;
  setEnd(first, runway.name0, runway.threshold0, runway.threshold0Known, runway.elevation0, runway.elevation0Known);
  if (given.ends.size() > 1) {
    setEnd(given.ends[1], runway.name1, runway.threshold1, runway.threshold1Known, runway.elevation1,
           runway.elevation1Known);
  }
  return runway;
}

// The order of the ends does not matter: 19R/01L matches 01L/19R. A runway with fewer than two
// ends never matches.
bool joins(const OurAirportsList::Runway& runway, const std::string& one, const std::string& other) {
  if (runway.ends.size() != 2) return false;
  const std::string& first = runway.ends[0].ident;
  const std::string& second = runway.ends[1].ident;
  return (first == one && second == other) || (first == other && second == one);
}

// Every pair of the table must be found, in any order; further runways at the airport do no harm.
bool holdsReferenceRunways(const OurAirportsList::Entry& airport) {
  for (const auto& ends : REFERENCE_RUNWAYS) {
    bool found = false;
    for (const OurAirportsList::Runway& runway : airport.runways) found = found || joins(runway, ends[0], ends[1]);
    if (!found) return false;
  }
  return true;
}

// Joins town and country with a comma only when both are given, so that no stray separator
// appears; with neither, the text is empty.
std::string remarksOf(const OurAirportsList::Entry& entry) {
  if (entry.municipality.empty()) return entry.country;
  return entry.country.empty() ? entry.municipality : entry.municipality + ", " + entry.country;
}

// The runways the records hold: those with an end.
size_t runwayCount(const OurAirportsList& list) {
  size_t count = 0;
  for (const OurAirportsList::Entry& entry : list.entries()) {
    // The same condition as in airportOf; the two must change together, or the number in the
    // notice would differ from the runways written.
    for (const OurAirportsList::Runway& runway : entry.runways) count += runway.ends.empty() ? 0 : 1;
  }
  return count;
}

// The text restates the choices made in airportOf, frequencyOf and SERVICE_NAMES, so a change
// there needs one here. LICENCE.txt is mentioned under the same condition under which write copies
// it.
std::string noticeOf(const OurAirportsList& list, const SampleAirportSet::Source& source) {
  return "World airports: a sample chart data set\n\n"
         "Contains information from OurAirports (ourairports.com), made available through the npm package " +
         source.package + " " + source.version + " under the " + source.licence +
         (source.licenceFile.empty() ? std::string() : " (its text: LICENCE.txt beside this file)") +
         ". This data set is a database derived from it and is made available under the same licence.\n\n"
         "Made by tools/sampleairports of this program: extract_airports.py reads the medium and large airports "
         "from the package's dist/airports.sqlite, makeSampleAirports writes one airport record each.\n\n"
         "Airports: " + convertToString(list.entries().size()) + "\nRunways: " + convertToString(runwayCount(list)) +
         "\nFields used: faa (else icao) as identifier, name, latitude, longitude, elevation_ft, iata and the other "
         "identifier as search names, city and country_code as remarks; the runways with their ends (ident as the "
         "end's name, heading_degT as its direction, the end's position moved by displaced_threshold_ft along the "
         "heading as its threshold, elevation_ft), length_ft, width_ft, surface and lighted; the frequencies of "
         "the aeronautical VHF band (atis as ATIS, tower as TWR, ground as GND, clearance as DEL, unicom as "
         "UNICOM, approach as APP, departure as DEP).\n"
         "Left out: runways without ends (their direction is not known) and other frequencies. An airport is "
         "marked towered when has_tower is set, it has a tower frequency or it is a large airport.\n"
         "The list has no fuel, other flags or accuracy; the records have none either.\n";
}

}  // namespace

const char* const SampleAirportSet::NAME = "SampleAirports";
const char* const SampleAirportSet::VENDOR = "OurAirports";

std::unique_ptr<AirportElement> SampleAirportSet::airportOf(const OurAirportsList::Entry& entry) {
  auto airport = std::make_unique<AirportElement>();
  airport->position = {entry.longitude, entry.latitude};
  airport->ident = entry.chartIdentifier();
  airport->name = entry.name;
  airport->elevation = entry.elevationKnown ? entry.elevationFeet : AirportElement::UNKNOWN_ELEVATION;
  RemarkExtension extension;
  if (!entry.iataCode.empty()) extension["i"] = entry.iataCode;
  // Compares with the identifier chosen above, so it must follow that assignment. They differ only
  // when the entry has a GPS code unlike its own identifier; the latter would otherwise be lost
  // from the record.
  if (entry.ident != airport->ident) extension["g"] = entry.ident;
  airport->remarks = addExtensionsToRemark(remarksOf(entry), extension);
  for (const OurAirportsList::Runway& runway : entry.runways) {
    if (!runway.ends.empty()) airport->runways.push_back(runwayOf(runway));
  }
  airport->frequencies = frequenciesOf(entry);
  // Must come after the frequencies are set. A tower frequency outside the VHF band has been
  // dropped by then and does not count here.
  airport->towered = entry.hasTower || airport->frequencies.count("TWR") > 0 || entry.type == "large_airport";
  airport->rebuildSketch();
  return airport;
}

// Stops at the first mismatch and sets error on every false return, but leaves it untouched on
// success. main depends on this: an empty text there means that parsing failed instead.
bool SampleAirportSet::holdsReferenceAirports(const OurAirportsList& list, std::string& error) {
  for (const ReferenceAirport& reference : REFERENCE_AIRPORTS) {
    const OurAirportsList::Entry* entry = findEntry(list, reference.ident);
    if (!entry) {
      error = std::string("the list has no ") + reference.ident;
      return false;
    }
    const double metres =
        calcDistance2({entry->longitude, entry->latitude}, {reference.longitude, reference.latitude});
    if (metres > REFERENCE_RADIUS || entry->iataCode != reference.iata || !entry->elevationKnown ||
        std::abs(entry->elevationFeet - reference.elevationFeet) > REFERENCE_ELEVATION_MARGIN) {
      error = std::string("the list has ") + reference.ident + " with other data than published";
      return false;
    }
  }
  const OurAirportsList::Entry* runways = findEntry(list, REFERENCE_RUNWAYS_AIRPORT);
  // A missing airport and one lacking a runway pair end in the same message.
  if (runways && holdsReferenceRunways(*runways)) return true;
  error = std::string("the list has ") + REFERENCE_RUNWAYS_AIRPORT + " without its runways";
  return false;
}

bool SampleAirportSet::write(const std::string& chartDataFolder, const OurAirportsList& list, const Source& source) {
  const std::string folder = chartDataFolder + "/" + NAME;
  // Summaries of an earlier build would not fit the new records.
  std::remove((folder + "/AreaLeafesAcc.dat").c_str());
  // The results are ignored, as on a first build there is nothing to remove.
  std::remove((folder + "/AreaLeafesAcc.dat.dirty").c_str());
  ChartDataSetWriter writer(folder);
  // The record is destroyed at the end of this statement, so the writer may use the pointer only
  // during add.
  for (const OurAirportsList::Entry& entry : list.entries()) writer.add(airportOf(entry).get());
  if (!writer.finish()) return false;
  std::ofstream notice(folder + "/SOURCE.txt", std::ios::trunc);
  notice << noticeOf(list, source);
  // Closing before the test flushes the buffer, so a write that fails only then, on a full disk
  // for instance, is noticed too.
  notice.close();
  if (!notice) return false;
  // Stays clear when there is no licence file, so the test below passes. Given this argument,
  // copy_file reports file errors through it instead of throwing.
  std::error_code copied;
  if (!source.licenceFile.empty()) {
    std::filesystem::copy_file(source.licenceFile, folder + "/LICENCE.txt",
                               std::filesystem::copy_options::overwrite_existing, copied);
  }
  if (copied) return false;
  // Reached only after all the other files have succeeded; an earlier failure returns without
  // writing a new description.
  IniFile description;
  description.set("", "Vendor", VENDOR);
  description.set("", "AreaName", "World airports (sample)");
  description.set("", "ChartVersion", "1");
  description.set("", "Location", NAME);
  description.set("", "Source", source.package + " " + source.version);
  description.set("", "SourceLicence", source.licence);
  description.set("", "DataOrigin", "OurAirports (ourairports.com)");
  return description.save(chartDataFolder + "/" + NAME + ".sci");
}
