/*
 * Holds one ground shape, such as a taxiway, apron or coastline, as a list of vertices plus type,
 * altitude, weight limits and texts, and converts it between binary records, ini files, labels and
 * a three-byte summary. Both loading paths fill the fields and then recompute the bounding box,
 * whose area the summary later reads. The low 16 bits of additionalData carry a size, which the
 * summary squeezes into one logarithmic byte; the two free functions at the end translate between
 * such a byte and square metres.
 */
#include "GroundGeometryElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "detailsMarkup.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "recordBody.h"
#include "recordIni.h"
#include "userAltitude.h"

#include <algorithm>
#include <cmath>

namespace {

// Square metres per unit of the size in additionalData's low 16 bits, and the area that size code
// 0 stands for.
constexpr double AREA_UNIT = 15258.0;
// Natural logarithm per code step: 255 steps make about 11.09035, the logarithm of 65536, so every
// 16-bit size fits in one byte.
constexpr double SIZE_CODE_STEP = 0.0434915877998397;
constexpr double SMALLEST_AREA = 1e-8;
// Bounding-box area in square metres below which the summary marks the shape as small.
constexpr double SMALL_EXTENT = 200000.0;
constexpr unsigned int GROUND_VERTEX_SIZE = 16;
// Weights are stored in hundreds of kilograms, so a stored 680 is shown as 68000 kg.
constexpr int KILOGRAMS_PER_UNIT = 100;
// More points than anyone draws by hand for a custom element.
constexpr int MAX_INI_POINTS = 100000;
const char* const SPACE = "<empty space=\"0.1\" />";

// Records and ini files can hold any type number, so one outside the table falls back to the
// NO_TYPE_NAME entry instead of indexing past the array.
const std::string& typeNameOf(int32_t type) {
  const bool named = type >= 0 && type < GroundGeometryElement::TYPE_COUNT;
  return GroundGeometryElement::defaultLabel[named ? type : GroundGeometryElement::NO_TYPE_NAME];
}

// Drops everything above bit 15: 0x10002 gives 2.
uint16_t lowBits(uint64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

// Takes a natural logarithm, not a size. Size 2 gives 0.6931 / 0.04349 = 15.94, so code 16;
// negative logarithms clamp to 0.
uint8_t sizeCode(double logarithm) {
  return static_cast<uint8_t>(std::clamp<long long>(roundHalfAwayFromZero(logarithm / SIZE_CODE_STEP), 0, 255));
}

}  // namespace

// Indexed by the stored type number, so reordering entries would relabel existing records; type 1
// is "Taxiway".
const std::string GroundGeometryElement::defaultLabel[TYPE_COUNT] = {
    "Taxiway (lighted)", "Taxiway",        "Taxiway (closed)",        "Apron (lighted)",
    "Apron",             "Apron (closed)", "Terminal",                "Helipad",
    "Hangar",            "Highway",        "Railway",                 "River",
    "Coastline",         "Lake",           "Country Border",          "Country Border/Highway",
    "Country Border/Railway", "Country Border/River", "Country Border/Coastline", "Runway",
    ""};

GroundGeometryElement::GroundGeometryElement() { setDefaults(); }

// The box is recomputed last so that it matches the emptied vertex list.
void GroundGeometryElement::setDefaults() {
  type = NO_TYPE_NAME;
  geotype = LINE;
  altitude = UNKNOWN_ALTITUDE;
  additionalData = 0;
  maxWeight = 0;
  maxWeightPerTire = 0;
  vertices.clear();
  name.clear();
  description.clear();
  recalculateBoundingBox();
}

// Expects offset to be past the leading GROUNDGEOMETRY number that write() puts out, as it isn't
// read here. On false the element may already be partly overwritten, so the caller must not use
// it.
bool GroundGeometryElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t storedType = 0;
  uint8_t storedGeotype = 0;
  uint32_t count = 0;
  // The count is checked against the bytes left before anything is allocated; dividing avoids the
  // overflow that count * 16 could cause. With 40 bytes left, at most 2 vertices pass.
  if (!readUnaligned(storedType, buffer, size, offset) || !readUnaligned(storedGeotype, buffer, size, offset) ||
      !readUnaligned(altitude, buffer, size, offset) || !readUnaligned(additionalData, buffer, size, offset) ||
      !readUnaligned(maxWeight, buffer, size, offset) || !readUnaligned(maxWeightPerTire, buffer, size, offset) ||
      !readUnaligned(count, buffer, size, offset) || count > (size - offset) / GROUND_VERTEX_SIZE) {
    return false;
  }
  type = storedType;
  geotype = storedGeotype;
  vertices.resize(count);
  // The results can be ignored here because the count check has already proved that 16 bytes per
  // vertex are present.
  for (ChartPosition& vertex : vertices) {
    readUnaligned(vertex.longitude, buffer, size, offset);
    readUnaligned(vertex.latitude, buffer, size, offset);
  }
  if (!readUnalignedString(name, buffer, size, offset) || !readUnalignedString(description, buffer, size, offset)) {
    return false;
  }
  recalculateBoundingBox();
  return true;
}

// Field order and widths must stay in step with readFromBuffer(); type and geotype shrink to one
// byte each.
void GroundGeometryElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(GROUNDGEOMETRY));
  writeUnaligned(out, static_cast<uint8_t>(type));
  writeUnaligned(out, static_cast<uint8_t>(geotype));
  writeUnaligned(out, altitude);
  writeUnaligned(out, additionalData);
  writeUnaligned(out, maxWeight);
  writeUnaligned(out, maxWeightPerTire);
  writeUnaligned(out, static_cast<uint32_t>(vertices.size()));
  for (const ChartPosition& vertex : vertices) {
    writeUnaligned(out, vertex.longitude);
    writeUnaligned(out, vertex.latitude);
  }
  writeUnalignedString(out, name);
  writeUnalignedString(out, description);
}

// Fills exactly three bytes of summary: element kind, size code and flags. It relies on bbArea
// being current.
void GroundGeometryElement::writeStaticData(char* summary) {
  const uint16_t size = lowBits(additionalData);
  const bool line = geotype == LINE;
  // The low five bits hold the type, the upper three the marks below. A small line of type 1 with
  // size 0 gives 0x01 + 0x20 + 0x40 + 0x80 = 0xE1.
  uint8_t flags = static_cast<uint8_t>(type & 0x1F);
  if (size == 0) flags |= 0x20;
  if (line) flags |= 0x40;
  if (bbArea < SMALL_EXTENT) flags |= 0x80;
  summary[0] = static_cast<char>(GROUNDGEOMETRY);
  // The logarithm needs a size above 0. Size 1 also yields code 0, and the 0x20 flag tells it from
  // a missing size.
  summary[1] = static_cast<char>(geotype == SURFACE && size > 0 ? sizeCode(std::log(static_cast<double>(size))) : 0);
  summary[2] = static_cast<char>(flags);
}

void GroundGeometryElement::setFromIni(IniFile* ini) {
  type = iniInt(ini, "", "type");
  geotype = iniInt(ini, "", "geotype");
  altitude = static_cast<int16_t>(iniInt(ini, "", "altitude"));
  // Read as 64 bits, unlike the other numbers, to keep the bits above the size.
  additionalData = getFromIniSection<uint64_t>(*ini, "", "additionalData", 0);
  maxWeight = static_cast<uint16_t>(iniInt(ini, "", "maxWeight"));
  maxWeightPerTire = static_cast<uint16_t>(iniInt(ini, "", "maxWeightPerTire"));
  name = ini->get("", "name");
  description = ini->get("", "description");
  // The point count is capped by MAX_INI_POINTS, and the old vertices are all replaced before the
  // sections p0, p1 and so on are read.
  vertices.assign(iniPointCount(ini, "posCount", MAX_INI_POINTS), ChartPosition{0, 0});
  for (size_t i = 0; i < vertices.size(); ++i) {
    const std::string section = "p" + convertToString(i);
    vertices[i] = {iniDouble(ini, section, "Long"), iniDouble(ini, section, "Lat")};
  }
  recalculateBoundingBox();
}

// Uses the same keys as setFromIni(). Point sections already in the ini beyond posCount are not
// removed here, but reading stops at posCount.
void GroundGeometryElement::writeToIni(IniFile* ini) {
  ini->set("", "type", convertToString(type));
  ini->set("", "geotype", convertToString(geotype));
  ini->set("", "altitude", convertToString(altitude));
  ini->set("", "additionalData", convertToString(additionalData));
  ini->set("", "maxWeight", convertToString(maxWeight));
  ini->set("", "maxWeightPerTire", convertToString(maxWeightPerTire));
  ini->set("", "posCount", convertToString(vertices.size()));
  ini->set("", "name", name);
  ini->set("", "description", description);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const std::string section = "p" + convertToString(i);
    ini->set(section, "Long", exactNumberText(vertices[i].longitude));
    ini->set(section, "Lat", exactNumberText(vertices[i].latitude));
  }
}

// The first vertex stands for the whole shape; an empty shape reports 0, 0.
ChartPosition GroundGeometryElement::getPosition() {
  return vertices.empty() ? ChartPosition{0, 0} : vertices.front();
}

// With type 4 and the name "North", the detailed label is "Apron: North" and the short one
// "North". The text is not escaped, unlike in createAML().
std::string GroundGeometryElement::getIndicatedLabel(bool detailed, units::UnitConverter* units) {
  const std::string& typeName = typeNameOf(type);
  if (name.empty()) return typeName;
  if (!detailed || typeName.empty()) return name;
  return typeName + ": " + name;
}

std::string GroundGeometryElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  // The detailed label, with the name escaped.
  const std::string& typeName = typeNameOf(type);
  // Only the name is escaped, since the type names come from the fixed table.
  std::string label = name.empty() ? typeName : escapedText(name);
  if (!name.empty() && !typeName.empty()) label = typeName + ": " + label;
  std::string page = "<text>" + label + "</text>";
  // The parentheses build a std::string first; SPACE and the literal are both char pointers and
  // could not be added directly.
  if (!description.empty()) page += SPACE + ("<text>Remarks: " + escapedText(description) + "</text>");
  if (altitude != UNKNOWN_ALTITUDE) {
    page += SPACE + ("<text>Elevation: " + convertToString(altitudeInUserUnit(altitude, units)) + "</text>");
  }
  if (maxWeight != 0) {
    page += SPACE + ("<text>Max. weight: " + convertToString(maxWeight * KILOGRAMS_PER_UNIT) + " kg</text>");
  }
  if (maxWeightPerTire != 0) {
    page += SPACE +
            ("<text>Max. weight per tire: " + convertToString(maxWeightPerTire * KILOGRAMS_PER_UNIT) + " kg</text>");
  }
  return page;
}

// Plain text with raw values: an unknown altitude appears as its stored number, and a size of 2
// prints as 30516 square metres.
std::string GroundGeometryElement::createDescriptionString() {
  return "type: " + convertToString(type) + "\ngeotype: " + convertToString(geotype) +
         "\naltitude (ft): " + convertToString(altitude) + "\nadditionalData: " + convertToString(additionalData) +
         "\nmaxWeight (kg): " + convertToString(maxWeight * KILOGRAMS_PER_UNIT) +
         "\nmaxWeightPerTire (kg): " + convertToString(maxWeightPerTire * KILOGRAMS_PER_UNIT) + "\nname: " + name +
         "\ndescription: " + description + "\n#vertices: " + convertToString(vertices.size()) +
         "\nbbArea (m^2): " + convertToString(bbArea) + "\npolyArea (m^2): " + convertToString(calcPolyLineArea(vertices)) +
         "\nwidth as area (m^2): " + convertToString(lowBits(additionalData) * AREA_UNIT);
}

// Must run after every change to the vertices, or writeStaticData() would judge the extent by the
// old shape.
void GroundGeometryElement::recalculateBoundingBox() {
  bbAvail = calculateBoundingBox(bbNorthWest, bbSouthEast, bbArea, vertices);
}

// Inverse of ggeAreaToByte() up to rounding: code 16 gives about 30599 square metres, though size
// 2 is exactly 30516.
double ggeByteToArea(uint8_t code) { return AREA_UNIT * std::exp(code * SIZE_CODE_STEP); }

uint8_t ggeAreaToByte(double area) {
  // Written as a negated comparison so that NaN also returns 0, along with zero and negative areas
  // that have no usable logarithm. Areas from here up to 15258 clamp to 0 as well.
  if (!(area >= SMALLEST_AREA)) return 0;
  return sizeCode(std::log(area / AREA_UNIT));
}
