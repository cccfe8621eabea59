/*
 * Converts an airspace between its binary record, its ini form and a three-byte summary, and words
 * its limits for labels. Both readers fill the vertices and then recompute the bounding box, which
 * neither stored form contains. The summary packs the class index and the lower limit into one
 * 16-bit word by way of encode12BitAltitude; decode12BitAltitude and readStaticAirspaceClass take
 * that word apart again.
 */
#include "AirspaceElement.h"

#include "IniFile.h"
#include "airspaceDetails.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "detailsMarkup.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "recordBody.h"
#include "recordIni.h"
#include "units.h"
#include "userAltitude.h"

#include <algorithm>
#include <cmath>

namespace {

// Metres. Both ends of the range are part of the stored code: changing one shifts the meaning of
// summaries already written.
constexpr double LOWEST_CODED = -500.0;
constexpr double HIGHEST_CODED = 9000.0;
constexpr uint16_t HIGHEST_CODE = 4095;
constexpr int CLASS_SHIFT = 12;
// The name table ends at index 14, so this last value of the four class bits would index past it.
constexpr int UNUSED_CLASS_INDEX = 15;
// A vertex body: longitude and latitude, float64 each.
constexpr unsigned int VERTEX_SIZE = 16;
// Far more vertices than anyone draws by hand for a custom airspace.
constexpr int MAX_INI_VERTICES = 100000;
constexpr size_t MAX_LOCAL_TYPE_LENGTH = 19;

const std::string REFERENCE_LABELS[] = {"AGL", "MSL", "FL"};

int classIndexOf(const std::string& airspaceClass) {
  for (int i = 0; i < AirspaceElement::CLASS_NAME_COUNT; ++i) {
    if (airspaceClass == AirspaceElement::staticAirspaceClassNames[i]) return i;
  }
  // An unlisted class shares index 0 with the empty text, so a summary cannot tell the two apart.
  return 0;
}

}  // namespace

// The position in this table is the index stored in summaries, so reordering the names would
// change the class of those already written.
const std::string AirspaceElement::staticAirspaceClassNames[CLASS_NAME_COUNT] = {
    "", "AMA", "PROTECT", "FIR", "O", "DO", "OTHER", "UIR", "E", "G", "CTA", "TP", "RAS", "TRA", "TSA"};

AirspaceElement::AirspaceElement() { setDefaults(); }

void AirspaceElement::setDefaults() {
  excludes = false;
  topReference = MSL;
  bottomReference = MSL;
  top = 0;
  bottom = 0;
  airspaceClass.clear();
  name.clear();
  remarks.clear();
  bbAvail = false;
  bbArea = 0;
}

// Starts at the excludes byte: the type number that write puts first must already have been
// consumed. On failure the limits and texts may be overwritten already, while excludes, the
// vertices and the box keep their former values.
bool AirspaceElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t excluded = 0;
  int32_t count = 0;
  if (!readUnaligned(excluded, buffer, size, offset) || !readUnaligned(topReference, buffer, size, offset) ||
      !readUnaligned(bottomReference, buffer, size, offset) || !readUnaligned(top, buffer, size, offset) ||
      !readUnaligned(bottom, buffer, size, offset) || !readUnalignedString(airspaceClass, buffer, size, offset) ||
      !readUnalignedString(name, buffer, size, offset) || !readUnalignedString(remarks, buffer, size, offset) ||
      !readUnaligned(count, buffer, size, offset)) {
    return false;
  }
  // Checked before the resize, so a damaged count cannot cause a huge allocation. Dividing the
  // remaining bytes avoids the overflow that multiplying the count could bring: 40 bytes left
  // admit at most 2 vertices. The reads in the loop below rely on this check.
  if (count < 0 || static_cast<uint32_t>(count) > (size - offset) / VERTEX_SIZE) return false;
  excludes = excluded != 0;
  vertices.resize(static_cast<size_t>(count));
  for (ChartPosition& vertex : vertices) {
    readUnaligned(vertex.longitude, buffer, size, offset);
    readUnaligned(vertex.latitude, buffer, size, offset);
  }
  recalculateBoundingBox();
  return true;
}

void AirspaceElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(AIRSPACE));
  writeUnaligned<uint8_t>(out, excludes);
  writeUnaligned(out, topReference);
  writeUnaligned(out, bottomReference);
  writeUnaligned(out, top);
  writeUnaligned(out, bottom);
  writeUnalignedString(out, airspaceClass);
  writeUnalignedString(out, name);
  writeUnalignedString(out, remarks);
  writeUnaligned(out, static_cast<int32_t>(vertices.size()));
  for (const ChartPosition& vertex : vertices) {
    writeUnaligned(out, vertex.longitude);
    writeUnaligned(out, vertex.latitude);
  }
}

void AirspaceElement::writeStaticData(char* summary) {
  // The altitude code never exceeds 4095, so it stays clear of the class bits. Class "E" (index 8)
  // with a lower limit of 0 ft gives code 216 and the word 0x80D8, stored low byte first as D8,
  // 80. NO_LIMIT lies far below the coded range and becomes code 0. The altitude reference is not
  // kept.
  const uint16_t word = static_cast<uint16_t>(encode12BitAltitude(bottom * units::METRES_PER_FOOT) |
                                              classIndexOf(airspaceClass) << CLASS_SHIFT);
  summary[0] = static_cast<char>(AIRSPACE);
  summary[1] = static_cast<char>(word & 0xFF);
  summary[2] = static_cast<char>(word >> 8);
}

void AirspaceElement::setFromIni(IniFile* ini) {
  excludes = iniFlag(ini, "", "excludes");
  topReference = static_cast<uint8_t>(iniInt(ini, "", "mslReferenceTop"));
  bottomReference = static_cast<uint8_t>(iniInt(ini, "", "mslReferenceBottom"));
  top = iniInt(ini, "", "Top");
  bottom = iniInt(ini, "", "Bot");
  airspaceClass = ini->get("", "Class");
  name = ini->get("", "name");
  remarks = ini->get("", "Rem");
  vertices.assign(iniPointCount(ini, "VCount", MAX_INI_VERTICES), ChartPosition{0, 0});
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Vertex sections are named by index from "0", the same numbering writeToIni uses.
    const std::string section = convertToString(i);
    vertices[i] = {iniDouble(ini, section, "Long"), iniDouble(ini, section, "Lat")};
  }
  recalculateBoundingBox();
}

void AirspaceElement::writeToIni(IniFile* ini) {
  ini->set("", "excludes", excludes ? "1" : "0");
  // uint8_t is a character type, so the cast makes sure that a number is converted and not a
  // character.
  ini->set("", "mslReferenceTop", convertToString(static_cast<int>(topReference)));
  ini->set("", "mslReferenceBottom", convertToString(static_cast<int>(bottomReference)));
  ini->set("", "Top", convertToString(top));
  ini->set("", "Bot", convertToString(bottom));
  ini->set("", "Class", airspaceClass);
  ini->set("", "name", name);
  ini->set("", "Rem", remarks);
  ini->set("", "VCount", convertToString(vertices.size()));
  ini->set("", "Type", getDescriptorWord(AIRSPACE));
  for (size_t i = 0; i < vertices.size(); ++i) {
    const std::string section = convertToString(i);
    ini->set(section, "Lat", exactNumberText(vertices[i].latitude));
    ini->set(section, "Long", exactNumberText(vertices[i].longitude));
  }
}

void AirspaceElement::print() {
  IniFile ini;
  writeToIni(&ini);
  for (size_t i = 0; i < vertices.size(); ++i) ini.removeSection(convertToString(i));
  ini.print();
  diagText("bbAvail: " + convertToString(bbAvail ? 1 : 0) + " bbArea: " + convertToString(bbArea) + "\n");
}

ChartPosition AirspaceElement::getPosition() { return vertices.empty() ? ChartPosition{0, 0} : vertices.front(); }

std::string AirspaceElement::createDescriptionString() {
  IniFile ini;
  writeToIni(&ini);
  return "Ini: " + ini.toString() + "\nClass: " + airspaceClass + "\nName: " + name + "\nRemarks: " + remarks +
         "\nTop: " + convertToString(top) + getLabelForAltitudeReference(topReference) +
         "\nBottom: " + convertToString(bottom) + getLabelForAltitudeReference(bottomReference) +
         "\n#Vertices: " + convertToString(vertices.size()) + "\n";
}

std::string AirspaceElement::createAltitudeLabel(const units::UnitConverter* units) const {
  std::string label = AirspaceElement::isSurfaceLimit(bottom) ? "[SFC - "
                                        : "[" + convertToString(altitudeInUserUnit(bottom, units)) +
                                              getLabelForAltitudeReference(bottomReference) + " - ";
  // Tested before the conversion, since NO_LIMIT is a marker and not an altitude. A top of 0 is
  // still shown as a number, unlike a bottom of 0, which reads as SFC whatever its reference.
  if (top == NO_LIMIT) return label + "UNL]";
  return label + convertToString(altitudeInUserUnit(top, units)) + " " + getLabelForAltitudeReference(topReference) +
         "]";
}

std::string AirspaceElement::getIndicatedLabel(bool detailed, units::UnitConverter* units) {
  if (airspaceClass == "TP") {
    if (!detailed) return "TP";
    // For a traffic pattern the upper limit serves as the pattern altitude, and 0 means that none
    // is given.
    if (top == 0) return "Traffic Pattern";
    return "Traffic Pattern\n" + convertToString(altitudeInUserUnit(top, units)) + " " +
           getLabelForAltitudeReference(topReference);
  }
  if (!detailed) return "Class " + airspaceClass;
  std::string label = (excludes ? "EXCLUDED from " : "") + airspaceClass + "\n" + createAltitudeLabel(units);
  return name.empty() ? label : label + "\n" + name;
}

std::string AirspaceElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  return airspaceDetailsAML(*this, units, captionAttributes);
}

// The vertices are public and changing them does not touch the box, so code that edits them
// directly has to call this afterwards.
void AirspaceElement::recalculateBoundingBox() {
  bbAvail = calculateBoundingBox(bbNorthWest, bbSouthEast, bbArea, vertices);
}

const std::string& AirspaceElement::getLabelForAltitudeReference(int reference) {
  // The method returns a reference, so the empty text must outlive the call.
  static const std::string none;
  return reference >= AGL && reference <= FL ? REFERENCE_LABELS[reference] : none;
}

uint16_t encode12BitAltitude(double metres) {
  // NaN fails both range comparisons and would reach the integer conversion, where the result is
  // undefined.
  if (std::isnan(metres) || metres < LOWEST_CODED) return 0;
  if (metres > HIGHEST_CODED) return HIGHEST_CODE;
  // One step is 9500 / 4095, about 2.32 m, so rounding to the nearest code is off by at most about
  // 1.16 m within the range.
  return static_cast<uint16_t>(
      roundHalfAwayFromZero((metres - LOWEST_CODED) / (HIGHEST_CODED - LOWEST_CODED) * HIGHEST_CODE));
}

double decode12BitAltitude(uint16_t code) {
  // The mask lets a caller pass the whole summary word: 0x80D8 is reduced to 216, which gives
  // about 1.1 m.
  return (code & HIGHEST_CODE) / static_cast<double>(HIGHEST_CODE) * (HIGHEST_CODED - LOWEST_CODED) + LOWEST_CODED;
}

int readStaticAirspaceClass(const unsigned char* summary) {
  // The bytes are unsigned, so a high byte of 0x80 or more cannot turn the index negative.
  const int index = (summary[1] | summary[2] << 8) >> CLASS_SHIFT;
  return index == UNUSED_CLASS_INDEX ? 0 : index;
}

std::string extractRASLocalType(const std::string& name) {
  // Signed arithmetic keeps an empty name harmless: last becomes -2 and the loop does not run.
  // Starting at the second to last character means that at least one character follows the space
  // found.
  const long long last = static_cast<long long>(name.size()) - 2;
  // A space at this lowest index leaves exactly 19 characters after it. "R 12 TMZ" yields "TMZ"; a
  // longer last word, or a name without a space, yields the empty text.
  const long long first = std::max(0LL, static_cast<long long>(name.size()) - 1 - static_cast<long long>(MAX_LOCAL_TYPE_LENGTH));
  for (long long i = last; i >= first; --i) {
    if (name[static_cast<size_t>(i)] == ' ') return name.substr(static_cast<size_t>(i) + 1);
  }
  return "";
}
