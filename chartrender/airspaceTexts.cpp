/*
 * Turns an airspace into the strings that describe it. Each vertical limit is first tested for the
 * special values that have no number, then for a flight level, and only then converted from feet
 * to the user's unit. Codes and frequencies are parsed out of the remarks into a map of short
 * keys, afresh in each function that needs them. A missing entry reads like an empty one, so the
 * functions test for emptiness alone. Nothing is kept between calls.
 */
#include "airspaceTexts.h"

#include "AirspaceElement.h"
#include "UnitConverter.h"
#include "remarkExtensions.h"
#include "userAltitude.h"
#include "utf8.h"

#include <string>

namespace {

// Flight levels are written as such only to a user who reads altitudes in feet.
bool flightLevelOf(int32_t feet, int reference, const units::UnitConverter* units, std::string& text) {
  // On false the text stays untouched, and the caller writes the converted altitude instead.
  if (units::lengthUnitOf(units, units::ALTITUDE, units::FEET) != units::FEET || reference != AirspaceElement::FL)
    return false;
  // The integer division drops the rest and nothing is padded: 9500 and 9550 both give FL95, 500
  // gives FL5.
  text = "FL" + std::to_string(feet / 100);
  return true;
}

// Sets a space before the reference label, which bottomPart leaves out.
std::string spacedAltitude(int32_t feet, int reference, const units::UnitConverter* units) {
  return std::to_string(altitudeInUserUnit(feet, units)) + " " + AirspaceElement::getLabelForAltitudeReference(reference);
}

std::string bottomPart(const AirspaceElement& airspace, const units::UnitConverter* units) {
  if (AirspaceElement::isSurfaceLimit(airspace.bottom)) return "SFC - ";
  std::string text;
  if (!flightLevelOf(airspace.bottom, airspace.bottomReference, units, text)) {
    text = std::to_string(altitudeInUserUnit(airspace.bottom, units)) +
           AirspaceElement::getLabelForAltitudeReference(airspace.bottomReference);
  }
  return text + " - ";
}

// NO_LIMIT is a marker, so it must be caught before the conversion or it would be printed as an
// altitude.
std::string topPart(const AirspaceElement& airspace, const units::UnitConverter* units) {
  if (airspace.top == AirspaceElement::NO_LIMIT) return "UNL";
  std::string text;
  if (flightLevelOf(airspace.top, airspace.topReference, units, text)) return text;
  return spacedAltitude(airspace.top, airspace.topReference, units);
}

// A traffic pattern skips flightLevelOf, so even a top with an FL reference is written as a number
// and its label.
std::string limitsLine(const AirspaceElement& airspace, const units::UnitConverter* units) {
  if (airspace.airspaceClass != "TP") return bottomPart(airspace, units) + topPart(airspace, units);
  if (airspace.top == AirspaceElement::NO_LIMIT) return "UNL";
  return spacedAltitude(airspace.top, airspace.topReference, units);
}

RemarkExtension extensionsOf(const AirspaceElement& airspace) {
  RemarkExtension extension;
  parseRemarksExtension(airspace.remarks, nullptr, &extension);
  return extension;
}

// Returns a reference into the extension, which must therefore outlive its use, or to a static
// empty string, since a local one would be gone on return.
const std::string& valueOf(const RemarkExtension& extension, const std::string& key) {
  static const std::string none;
  const auto entry = extension.find(key);
  return entry != extension.end() ? entry->second : none;
}

}  // namespace

std::string airspaceSketchText(const AirspaceElement& airspace) {
  if (airspace.airspaceClass == "TP") return "Traffic Pattern";
  if (airspace.airspaceClass == "RAS") return "RAS (" + extractRASLocalType(airspace.name) + ")";
  return airspace.airspaceClass;
}

std::string airspaceListLabel(const AirspaceElement& airspace) {
  const std::string& airspaceClass = airspace.airspaceClass;
  if (airspaceClass == "RAS") return extractRASLocalType(airspace.name);
  if (airspaceClass == "TP") return "Traffic Pattern";
  // The size is tested before the letter: "C" becomes "Class C", while "CTR" is returned as it
  // stands.
  if (airspaceClass.size() == 1 && airspaceClass[0] >= 'A' && airspaceClass[0] <= 'G') return "Class " + airspaceClass;
  return airspaceClass;
}

std::vector<std::string> airspaceListDetails(const AirspaceElement& airspace, const units::UnitConverter* units,
                                             bool detailed) {
  std::vector<std::string> lines;
  // Six is the most there can be: name, limits, code, monitor, frequency name and frequency.
  lines.reserve(6);
  if (detailed && !airspace.name.empty()) lines.push_back(airspace.name);
  lines.push_back(limitsLine(airspace, units));
  if (!detailed) return lines;
  const RemarkExtension extension = extensionsOf(airspace);
  const std::string& code = valueOf(extension, "t");
  const std::string& monitor = valueOf(extension, "m");
  const std::string& frequency = valueOf(extension, "fr");
  const std::string& frequencyName = valueOf(extension, "fn");
  if (!code.empty()) lines.push_back("Code: " + code);
  if (!monitor.empty()) lines.push_back("Monitor: " + monitor);
  // Without a frequency its name is left out too, as it would head nothing.
  if (frequency.empty()) return lines;
  if (!frequencyName.empty()) lines.push_back(frequencyName + ": ");
  lines.push_back(frequency);
  return lines;
}

void airspaceTitles(const AirspaceElement& airspace, const units::UnitConverter* units, std::wstring& title,
                    std::wstring& subtitle) {
  title = convertUtf8ToWString("Airspace " + airspace.airspaceClass + " " + airspace.createAltitudeLabel(units));
  subtitle = convertUtf8ToWString(airspace.name);
}

std::string airspaceMapLabel(const AirspaceElement& airspace) {
  const RemarkExtension extension = extensionsOf(airspace);
  // This branch returns even when both entries are empty, so such a zone never shows its radio
  // frequency.
  if (airspace.airspaceClass == "RAS" && extractRASLocalType(airspace.name) == "TMZ") {
    const std::string& code = valueOf(extension, "t");
    const std::string& monitor = valueOf(extension, "m");
    std::string text = code.empty() ? "" : "Code: " + code;
    // The leading newline is needed only after a code; a line break also follows the monitor text,
    // but not a code standing alone.
    if (!monitor.empty()) text += (code.empty() ? "" : "\n") + ("Monitor: " + monitor + "\n");
    return text;
  }
  const std::string& frequency = valueOf(extension, "fr");
  if (frequency.empty()) return "";
  const std::string& frequencyName = valueOf(extension, "fn");
  return frequencyName.empty() ? frequency : frequencyName + ":\n" + frequency;
}
