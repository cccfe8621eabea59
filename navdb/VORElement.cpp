/*
 * Holds one VOR-type station record and turns it into a field list, a frequency map and a details
 * page. The constructor fills the record through setDefaults. merge then folds in another record
 * of the station: a known frequency, name or channel stays, gaps are filled from the other record,
 * and combinedKind settles the kind. A stored kind can be any number, so kindRow checks it before
 * it indexes a table here.
 */
#include "VORElement.h"

#include "amlEscape.h"
#include "convertTo.h"
#include "navFrequencyMap.h"
#include "pointMarkup.h"
#include "pointRecords.h"

namespace {

// Kinds outside the table merge like this row and column.
const int32_t OTHER_KIND = 4;

int32_t kindRow(int32_t vorType) { return vorType >= 0 && vorType < OTHER_KIND ? vorType : OTHER_KIND; }

// The kind of two records of one station: VOR and TACAN equipment together make a VORTAC.
int32_t combinedKind(int32_t own, int32_t other) {
  // The table is symmetric, so it doesn't matter which of the two records is merged into the
  // other. VOR (0) with TACAN (3) reads row 0, column 3 and gives 1, a VORTAC. TACAN with a kind
  // outside the table gives 0, a plain VOR.
  static const int32_t combined[5][5] = {
      {0, 1, 2, 1, 0}, {1, 1, 1, 1, 1}, {2, 1, 2, 1, 2}, {1, 1, 1, 3, 0}, {0, 1, 2, 0, 0},
  };
  return combined[kindRow(own)][kindRow(other)];
}

// The kinds' words in ini forms and labels, indexed by vorType.
const char* const VOR_KIND_WORDS[OTHER_KIND] = {"VOR", "VORTAC", "VORDME", "TACAN"};

}  // namespace

const std::wstring VORElement::vorTypeNames[4] = {L"VOR", L"VORTAC", L"VORDME", L"TACAN"};

const std::wstring& VORElement::getVorTypeName(int32_t vorType) {
  return vorTypeNames[kindRow(vorType) == OTHER_KIND ? PLAIN_VOR : vorType];
}

VORElement::VORElement() : ARadioStationElement(VOR) { VORElement::setDefaults(); }

void VORElement::setDefaults() {
  setRadioStationDefaults();
  frequency = {0, 0};
  flightServiceStations.clear();
  vorType = PLAIN_VOR;
  tacanChannel.clear();
}

// The entries follow the body layout given in the class comment. They point into this object, so
// the list must not outlive it.
RecordFields VORElement::fields() {
  return {{"Lat", &position.latitude},
          {"Long", &position.longitude},
          {"MHZ", &frequency.megahertz},
          {"KHZ", &frequency.kilohertz},
          {"Ident", &identifier},
          {"Name", &name},
          {"FSS", &flightServiceStations},
          {"Rem", &remarks},
          {"VORType", WordField{&vorType, VOR_KIND_WORDS, OTHER_KIND, PLAIN_VOR}},
          {"Tacan", &tacanChannel},
          {"highAltUsage", &highAltUsage},
          {"lowAltUsage", &lowAltUsage},
          {"usedByAirways", &usedByAirways},
          {"magneticVariation", &magneticVariation}};
}

void VORElement::merge(IChartElement* other) {
  auto* station = dynamic_cast<VORElement*>(other);
  if (!station) return;
  // One unknown part replaces the whole pair, so megahertz of one record are never combined with
  // kilohertz of the other.
  if (frequency.megahertz == 0 || frequency.kilohertz == -1) frequency = station->frequency;
  if (name.empty() || name == "unnamed") name = station->name;
  joinDifferingText(flightServiceStations, station->flightServiceStations);
  if (tacanChannel.empty()) tacanChannel = station->tacanChannel;
  mergeRadioStation(*station);
  vorType = combinedKind(vorType, station->vorType);
}

std::string VORElement::getKindWord() { return VOR_KIND_WORDS[kindRow(vorType) == OTHER_KIND ? PLAIN_VOR : vorType]; }

std::map<std::string, std::vector<Frequency>> VORElement::getNavFrequencies() {
  FrequencyMap frequencies;
  if (vorType == PLAIN_VOR || vorType == VORTAC || vorType == VORDME) {
    insertInFrequencyMap(frequencies, "VOR", frequency);
  }
  // A VORTAC passes both tests and gets two entries; with channel 57X the second key is "TACAN:
  // 57X".
  if (vorType == VORTAC || vorType == TACAN) insertInFrequencyMap(frequencies, "TACAN: " + tacanChannel, Frequency{});
  return frequencies;
}

std::string VORElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page;
  if (tacanChannel.empty() && flightServiceStations.empty() && remarks.empty()) page += NO_DESCRIPTION_AML;
  if (!tacanChannel.empty()) page += "<text>Tacan channel: " + amlText(tacanChannel) + "</text>";
  if (!flightServiceStations.empty()) page += amlCaptionedLines("FSS:", flightServiceStations, captionAttributes);
  page += "<empty space=\"0.1\" />";
  if (!remarks.empty()) page += amlCaptionedLines("Remarks:", remarks, captionAttributes);
  return page;
}
