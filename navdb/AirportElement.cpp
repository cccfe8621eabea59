/*
 * Holds an airport record and converts it to and from its binary body and ini form, and into a
 * summary, labels and search names. The plain fields come in three groups from airportFieldsOf,
 * with the runways and frequencies between them, and reading and writing must walk them in the
 * same order. Both ways of reading end in afterRead, which rebuilds the sketch and marks the
 * search names stale, to be recomputed when next asked for. equals decides whether two records
 * mean the same airport, and merge fills this one from the other.
 */
#include "AirportElement.h"

#include "IniFile.h"
#include "airportDetails.h"
#include "convertTo.h"
#include "mathUtils.h"
#include "recordBody.h"
#include "recordFields.h"
#include "recordIni.h"
#include "remarkExtensions.h"
#include "runwayDesignators.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Limits of the lists of an ini form, far beyond any real airport.
constexpr int MAX_INI_RUNWAYS = 1000;
constexpr int MAX_INI_SERVICES = 1000;
constexpr int MAX_INI_FREQUENCIES = 1000;
// A frequency body: megahertz and kilohertz, int32 each; a service group without frequencies:
// an empty name and the count.
constexpr unsigned int FREQUENCY_BODY_SIZE = 8;
constexpr unsigned int MIN_SERVICE_GROUP_SIZE = 8;
constexpr double HELIPORT_SAME_PLACE = 5.0;
constexpr double NEARBY = 100.0;
constexpr double SAME_IDENT_RANGE = 9000.0;
constexpr double CLOSE_RANGE = 1500.0;
constexpr int GOOD_ACCURACY = 3;

const char* const WORD_SEPARATORS = " \t#&'()*+,-./:;<=>[\\]_{|}~";

// The words of a text, as search names: words that end at a separator need two bytes, the word
// after the last separator one, and a text without separators adds none (it is filed whole).
void appendWords(std::vector<std::string>& names, const std::string& text) {
  if (text.find_first_of(WORD_SEPARATORS) == std::string::npos) return;
  std::string word;
  for (const char c : text) {
    // strchr also finds the terminating zero of the separator list, so a zero byte is tested apart
    // and stays part of the word.
    if (std::strchr(WORD_SEPARATORS, c) == nullptr || c == '\0') {
      word += c;
      continue;
    }
    // "St. Mary X" gives St, Mary and X, while "X St" gives St alone, because the X there ends at
    // a separator and is too short.
    if (word.size() >= 2) names.push_back(word);
    word.clear();
  }
  if (!word.empty()) names.push_back(word);
}

// The fields of the body before the runways, between the runways and the frequencies, and after
// the frequencies.
std::array<RecordFields, 3> airportFieldsOf(AirportElement& airport) {
  // The lists hold pointers into the airport, so they must not outlive it. Their order is the
  // order of the binary body: moving an entry changes the stored format.
  return {RecordFields{{"Lat", &airport.position.latitude},
                       {"Long", &airport.position.longitude},
                       {"Rem", &airport.remarks}},
          RecordFields{{"Ele", &airport.elevation},
                       {"Ident", &airport.ident},
                       {"Name", &airport.name},
                       {"Fuel", &airport.fuel}},
          RecordFields{{"Clsd", &airport.closed},
                       {"Heli", &airport.heliport},
                       {"Prv", &airport.privateUse},
                       {"Gldr", &airport.glider},
                       {"Towered", &airport.towered},
                       {"Military", &airport.military},
                       {"TPAlt", &airport.trafficPatternAltitude},
                       {"Accuracy", ByteField{&airport.accuracy}}}};
}

// Looks through all services, so a frequency filed under another service name counts as present.
bool hasFrequency(const AirportElement::Frequencies& frequencies, const Frequency& wanted) {
  for (const auto& service : frequencies) {
    for (const Frequency& f : service.second) {
      if (f.megahertz == wanted.megahertz && f.kilohertz == wanted.kilohertz) return true;
    }
  }
  return false;
}

std::string runwayEndLabel(const std::string& name, double heading) {
  return name.empty() ? dir2Label(static_cast<float>(heading)) : name;
}

void addApproaches(AirportElement::Frequencies& result, const std::vector<Approach>& approaches,
                   const std::string& label) {
  for (const Approach& approach : approaches) {
    // The key is built from the runway end and the approach name, such as "RWY 09 ILS"; approaches
    // with the same key share one list.
    result["RWY " + label + " " + approach.name].push_back({approach.mhz, approach.khz});
  }
}

}  // namespace

AirportElement::AirportElement() { setDefaults(); }

AirportElement::~AirportElement() = default;

// Resets the plain fields only; runways, frequencies and the sketch stay as they are.
void AirportElement::setDefaults() {
  position = {0, 0};
  remarks.clear();
  elevation = UNKNOWN_ELEVATION;
  ident = "0000";
  name = "unnamed";
  fuel.clear();
  closed = heliport = privateUse = glider = towered = military = false;
  trafficPatternAltitude = UNKNOWN_PATTERN_ALTITUDE;
  accuracy = 0;
  insertionNamesDirty = true;
}

bool AirportElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  const std::array<RecordFields, 3> fields = airportFieldsOf(*this);
  // The chain stops at the first part that fails, since the offset of a later part depends on the
  // earlier ones. On failure the parts already read stay changed and afterRead does not run.
  if (!readFields(fields[0], buffer, size, offset) || !readRunways(buffer, size, offset) ||
      !readFields(fields[1], buffer, size, offset) || !readFrequencies(buffer, size, offset) ||
      !readFields(fields[2], buffer, size, offset)) {
    return false;
  }
  afterRead();
  return true;
}

bool AirportElement::readRunways(const char* buffer, unsigned int size, unsigned int& offset) {
  uint32_t runwayCount = 0;
  if (!readUnaligned(runwayCount, buffer, size, offset)) return false;
  // Checks the count against the bytes left before allocating, so a corrupt count cannot demand a
  // huge vector. The subtraction is unsigned and relies on offset not exceeding size.
  if (runwayCount > (size - offset) / Runway::MIN_BODY_SIZE) return false;
  // Reads into a local list, so a runway that fails leaves the present ones untouched.
  std::vector<Runway> read(runwayCount);
  for (Runway& runway : read) {
    if (!runway.read(buffer, size, offset)) return false;
  }
  runways.swap(read);
  return true;
}

bool AirportElement::readFrequencies(const char* buffer, unsigned int size, unsigned int& offset) {
  int32_t groups = 0;
  if (!readUnaligned(groups, buffer, size, offset) || groups < 0) return false;
  // A group takes at least 8 bytes, so 40 remaining bytes admit at most 5 groups.
  if (static_cast<uint32_t>(groups) > (size - offset) / MIN_SERVICE_GROUP_SIZE) return false;
  for (int32_t g = 0; g < groups; ++g) {
    std::string service;
    int32_t count = 0;
    // The name must be read before the count, and the count is then held against what is left: 20
    // bytes admit 2 frequencies.
    if (!readUnalignedString(service, buffer, size, offset) || !readUnaligned(count, buffer, size, offset) ||
        count < 0 || static_cast<uint32_t>(count) > (size - offset) / FREQUENCY_BODY_SIZE) {
      return false;
    }
    // Groups with the same name end up in one list.
    std::vector<Frequency>& list = frequencies[service];
    for (int32_t k = 0; k < count; ++k) {
      Frequency f;
      // These reads need no check of their own, because the count test has already established 8
      // bytes per frequency.
      readUnaligned(f.megahertz, buffer, size, offset);
      readUnaligned(f.kilohertz, buffer, size, offset);
      list.push_back(f);
    }
  }
  return true;
}

void AirportElement::write(std::ostream& out) {
  const std::array<RecordFields, 3> fields = airportFieldsOf(*this);
  writeUnaligned(out, static_cast<int32_t>(AIRPORT));
  writeFields(out, fields[0]);
  writeUnaligned(out, static_cast<uint32_t>(runways.size()));
  for (const Runway& runway : runways) runway.write(out);
  writeFields(out, fields[1]);
  writeUnaligned(out, static_cast<int32_t>(frequencies.size()));
  for (const auto& service : frequencies) {
    writeUnalignedString(out, service.first);
    writeUnaligned(out, static_cast<int32_t>(service.second.size()));
    for (const Frequency& f : service.second) {
      writeUnaligned(out, f.megahertz);
      writeUnaligned(out, f.kilohertz);
    }
  }
  writeFields(out, fields[2]);
}

void AirportElement::writeStaticData(char* summary) {
  uint8_t flags = 0;
  const bool bits[] = {closed, heliport, privateUse, glider, towered, military, runways.empty()};
  // The position in the array is the bit number, so reordering changes the meaning of the summary.
  // A closed heliport without runways gives 1 + 2 + 64 = 67.
  for (size_t i = 0; i < sizeof(bits) / sizeof(bits[0]); ++i) flags |= bits[i] ? (1u << i) : 0u;
  summary[0] = static_cast<char>(AIRPORT);
  summary[1] = static_cast<char>(flags);
  summary[2] = 0;
}

void AirportElement::setFromIni(IniFile* ini) {
  for (const RecordFields& fields : airportFieldsOf(*this)) setFieldsFromIni(fields, *ini, "");
  // Runways, approaches, services and frequencies together cost no more than the form's size.
  size_t listBudget = iniListBudget(ini);
  // Replaces the old runways with default ones, which the loop then fills from the sections Run0,
  // Run1 and so on.
  runways.assign(iniCount(ini, "", "RunCnt", MAX_INI_RUNWAYS, listBudget), Runway());
  for (size_t i = 0; i < runways.size(); ++i) runways[i].setFromIni("Run" + convertToString(i), ini, listBudget);
  frequencies.clear();
  const size_t services = iniCount(ini, "", "FreqCnt", MAX_INI_SERVICES, listBudget);
  for (size_t k = 0; k < services; ++k) {
    const std::string section = "Freq" + convertToString(k);
    const size_t count = iniCount(ini, section, "Count", MAX_INI_FREQUENCIES, listBudget);
    // Sections that give the same name add to one list.
    std::vector<Frequency>& list = frequencies[ini->get(section, "Name")];
    for (size_t j = 0; j < count; ++j) {
      const std::string n = convertToString(j);
      list.push_back({iniInt(ini, section, "MHZ" + n), iniInt(ini, section, "KHZ" + n)});
    }
  }
  afterRead();
}

void AirportElement::writeToIni(IniFile* ini) {
  // The old counts must be read before the new ones overwrite them. They tell which sections to
  // remove: going from three runways to one would otherwise leave Run1 and Run2 behind.
  const size_t oldRunways = iniCount(ini, "", "RunCnt", MAX_INI_RUNWAYS);
  const size_t oldServices = iniCount(ini, "", "FreqCnt", MAX_INI_SERVICES);
  for (size_t i = 0; i < oldRunways; ++i) ini->removeSection("Run" + convertToString(i));
  for (size_t k = 0; k < oldServices; ++k) ini->removeSection("Freq" + convertToString(k));
  for (const RecordFields& fields : airportFieldsOf(*this)) writeFieldsToIni(fields, *ini, "");
  ini->set("", "RunCnt", convertToString(runways.size()));
  for (size_t i = 0; i < runways.size(); ++i) runways[i].writeToIni("Run" + convertToString(i), ini);
  ini->set("", "FreqCnt", convertToString(frequencies.size()));
  size_t k = 0;
  for (const auto& service : frequencies) {
    const std::string section = "Freq" + convertToString(k++);
    ini->set(section, "Count", convertToString(service.second.size()));
    for (size_t j = 0; j < service.second.size(); ++j) {
      ini->set(section, "MHZ" + convertToString(j), convertToString(service.second[j].megahertz));
      ini->set(section, "KHZ" + convertToString(j), convertToString(service.second[j].kilohertz));
    }
    ini->set(section, "Name", service.first);
  }
  ini->set("", "Type", getDescriptorWord(AIRPORT));
}

std::string AirportElement::createDescriptionString() {
  IniFile ini;
  writeToIni(&ini);
  return ini.toString();
}

std::string AirportElement::getIndicatedLabel(bool detailed, units::UnitConverter* units) {
  // The short label falls back to the name when there is no ident. In the detailed one the word
  // Airport appears only if ident or name is missing; a heliport is marked in every case.
  if (!detailed) return ident.empty() ? name : ident;
  const char* kind = heliport ? " - Heliport" : " - Airport";
  if (ident.empty()) return name + kind;
  if (name.empty()) return ident + kind;
  return ident + " - " + name + (heliport ? " - Heliport" : "");
}

int AirportElement::getTrieInsertionNameCount() {
  // The names are computed on demand, so code that changes the ident, name or remarks must set the
  // dirty flag, or the old names are returned.
  if (insertionNamesDirty) recalculateInsertionNames();
  return static_cast<int>(insertionNames.size());
}

std::string AirportElement::getTrieInsertionName(int i) {
  if (insertionNamesDirty) recalculateInsertionNames();
  // An index outside the list gives an empty string.
  return i >= 0 && static_cast<size_t>(i) < insertionNames.size() ? insertionNames[static_cast<size_t>(i)]
                                                                    : std::string();
}

void AirportElement::recalculateInsertionNames() {
  std::vector<std::string> names;
  if (!ident.empty()) names.push_back(ident);
  if (!name.empty()) names.push_back(name);
  // The whole ident and name are already in the list; appendWords adds nothing for a text without
  // separators, so a single word is not filed twice.
  appendWords(names, ident);
  appendWords(names, name);
  RemarkExtension extension;
  parseRemarksExtension(remarks, nullptr, &extension);
  // The values under these two keys of the remark extension become search names too, where
  // present.
  for (const char* key : {"i", "g"}) {
    const auto found = extension.find(key);
    if (found != extension.end()) names.push_back(found->second);
  }
  insertionNames.swap(names);
  insertionNamesDirty = false;
}

AirportElement::Frequencies AirportElement::getNavFrequencies() {
  Frequencies result;
  for (const Runway& runway : runways) {
    addApproaches(result, runway.approaches0, runwayEndLabel(runway.name0, runway.direction));
    // The second end points the opposite way: a runway with direction 90 passes 270 for its
    // unnamed far end.
    addApproaches(result, runway.approaches1, runwayEndLabel(runway.name1, runway.direction + 180.0));
  }
  return result;
}

bool AirportElement::equals(IChartElement* other) {
  auto* airport = dynamic_cast<AirportElement*>(other);
  if (!airport) return false;
  const double d = calcDistance2(position, airport->position);
  // Two heliports match on place alone below 5, or below 100 with the same ident; the rules
  // further down do not apply to them.
  if (heliport && airport->heliport) {
    if (d < HELIPORT_SAME_PLACE) return true;
    return d < NEARBY && ident == airport->ident;
  }
  if (closed != airport->closed || heliport != airport->heliport) return false;
  // Equal idents allow 9000 between the positions, but two empty idents say little, so the limit
  // drops to 1500.
  if (ident == airport->ident) return d < (ident.empty() ? CLOSE_RANGE : SAME_IDENT_RANGE);
  if (d >= CLOSE_RANGE) return false;
  // The idents differ at this point, so an empty one here means that the other record has one, and
  // an equal name is enough to match.
  if (ident.empty() && !name.empty() && name == airport->name) return true;
  // Otherwise nearness decides: airports 60 apart are the same despite different idents, those 600
  // apart are not.
  return d < NEARBY;
}

void AirportElement::merge(IChartElement* other) {
  auto* airport = dynamic_cast<AirportElement*>(other);
  // Merging a record with itself is refused, as is a record that is null or no airport.
  if (!airport || airport == this) return;
  if (elevation == UNKNOWN_ELEVATION && airport->elevation != UNKNOWN_ELEVATION) {
    elevation = airport->elevation;
    // The accuracy moves along with the elevation and is otherwise left alone.
    accuracy = airport->accuracy;
  }
  remarks = mergeRemarksWithExtensions(remarks, " ", airport->remarks);
  if (name.empty()) name = airport->name;
  if (fuel.empty()) fuel = airport->fuel;
  mergeFrequencies(airport->frequencies);
  mergeRunways(airport->runways);
  // A flag set in either record stays set. Position, ident, closed and the pattern altitude are
  // not taken from the other record.
  heliport = heliport || airport->heliport;
  privateUse = privateUse || airport->privateUse;
  glider = glider || airport->glider;
  towered = towered || airport->towered;
  military = military || airport->military;
  // The name and the remark extension may have changed.
  insertionNamesDirty = true;
}

void AirportElement::mergeFrequencies(const Frequencies& other) {
  if (frequencies.empty()) {
    frequencies = other;
    return;
  }
  for (const auto& service : other) {
    for (const Frequency& f : service.second) {
      // The check runs against the growing map, so a frequency listed twice in the other record is
      // added once.
      if (!hasFrequency(frequencies, f)) frequencies[service.first].push_back(f);
    }
  }
}

void AirportElement::mergeRunways(const std::vector<Runway>& other) {
  if (other.empty()) return;
  if (!runways.empty()) {
    // Their list replaces ours as a whole, and only if its worst runway beats our best. Starting
    // at GOOD_ACCURACY caps their side at 3, so a list of ours with a runway of 3 or more is kept.
    // Theirs of 2 and 5 count as 2: they replace a best of 1 but not a best of 2.
    int theirs = GOOD_ACCURACY;
    for (const Runway& runway : other) theirs = std::min(theirs, runway.accuracy);
    int ours = 0;
    for (const Runway& runway : runways) ours = std::max(ours, runway.accuracy);
    if (theirs <= ours) return;
  }
  runways = other;
  // The diagram pointed at the runways just replaced.
  rebuildSketch();
}

std::string AirportElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  return airportDetailsAML(*this, units, captionAttributes);
}

// The sketch is built on this object's address, so it belongs to this record alone.
void AirportElement::rebuildSketch() { sketch.reset(new AirportSketch(this)); }

// Must follow a completed read, because the runways have been replaced and a sketch made earlier
// would refer to the old ones.
void AirportElement::afterRead() {
  rebuildSketch();
  insertionNamesDirty = true;
}
