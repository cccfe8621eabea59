/*
 * Builds the details page of an airport as a string of markup paragraphs. airportDetailsAML fixes
 * their order: kind, accuracy warning, elevation, one block per runway, fuel and remarks, with the
 * last two left out when empty. The helpers keep no state and each returns finished markup or
 * plain words, so a block can be moved as long as its own tags stay balanced.
 */
#include "airportDetails.h"

#include "AirportElement.h"
#include "UnitConverter.h"
#include "convertTo.h"
#include "detailsMarkup.h"
#include "pointMarkup.h"
#include "remarkExtensions.h"
#include "runwayDesignators.h"
#include "units.h"
#include "userAltitude.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LOW_ACCURACY = 1;
constexpr int MEDIUM_ACCURACY = 2;

// The attributes follow "<text" directly, so a non-empty string has to begin with a space. The
// content goes in as markup, which means callers escape stored text first.
std::string caption(const std::string& attributes, const std::string& content) {
  return "<text" + attributes + ">" + content + "</text>";
}

std::string kindParagraph(const AirportElement& airport) {
  std::string text = "<text>";
  if (airport.privateUse) text += "private ";
  text += airport.towered ? "towered " : "uncontrolled (or no known tower) ";
  if (airport.military) text += "military ";
  if (airport.closed) text += "closed ";
  text += airport.heliport ? "heliport" : "airport";
  if (airport.glider) text += " (special e.g. glider/ultralight activities)";
  return text + "</text>";
}

// The caller asks only for accuracies up to 2, so "Medium" normally stands for 2.
std::string accuracyWord(int accuracy) {
  if (accuracy == LOW_ACCURACY) return "Low";
  return accuracy == 0 ? "Unknown" : "Medium";
}

std::string elevationText(const AirportElement& airport, const units::UnitConverter* units) {
  if (airport.elevation == AirportElement::UNKNOWN_ELEVATION) return "-";
  return convertToString(altitudeInUserUnit(airport.elevation, units)) + " " + altitudeUnitLabel(units);
}

// A stored end name (its double quotes made single), escaped; else the designator of the heading.
std::string escapedEndLabel(std::string name, double heading) {
  // Without a stored name the runway end is labelled from its heading.
  if (name.empty()) return dir2Label(static_cast<float>(heading));
  std::replace(name.begin(), name.end(), '"', '\'');
  return escapedText(name);
}

bool usesMetres(const units::UnitConverter* units) {
  return units::isMetric(units::lengthUnitOf(units, units::DISTANCE, units::FEET));
}

std::string dimension(int feet, bool metres) {
  // Zero and negative sizes count as not known. In metres the value is rounded to a whole number:
  // 100 feet are 30.48 m and show as 30.
  if (feet <= 0) return "unknown";
  return convertToString(metres ? roundHalfAwayFromZero(feet * units::METRES_PER_FOOT) : feet);
}

std::string surfaceWord(int surface) {
  switch (surface) {
    case Runway::SOLID:
      return "solid";
    case Runway::CRACKED:
      return "cracked";
    case Runway::GRASS:
      return "grass";
    case Runway::UNKNOWN:
      return "unknown surface";
    default:
      return "water";
  }
}

std::string sideWord(int side) {
  if (side == Runway::RIGHT) return "right";
  return side == Runway::LEFT ? "left" : "unknown";
}

// One known side is enough to show the pattern; sideWord then prints "unknown" for the other end.
bool hasPatternSide(const Runway& runway) {
  return runway.trafficPattern0 < Runway::UNKNOWN_SIDE || runway.trafficPattern1 < Runway::UNKNOWN_SIDE;
}

std::string runwayBlock(const AirportElement& airport, const Runway& runway, const units::UnitConverter* units,
                        const std::string& attributes) {
  // The far end points the other way: 350 gives 530, which wraps to 170. fmod keeps the sign of
  // its first argument, so a direction of -200 gives -20 here and is lifted to 340 below.
  const double opposite = std::fmod(runway.direction + 180.0, 360.0);
  const std::string label0 = escapedEndLabel(runway.name0, runway.direction);
  const std::string label1 = escapedEndLabel(runway.name1, opposite < 0 ? opposite + 360.0 : opposite);
  const bool metres = usesMetres(units);
  std::string text = caption(attributes, "RWY: " + label0 + "-" + label1);
  text += "<text>" + dimension(runway.length, metres) + " x " + dimension(runway.width, metres) +
          (metres ? " m" : " ft") + " (" + surfaceWord(runway.surface) + ")";
  // Both variants first close the size paragraph opened above, so the early return below already
  // leaves complete markup.
  text += runway.lights ? "</text><text>Lights available</text>" : "</text><text>No known lights available</text>";
  // A negative pattern altitude means that none is known. It belongs to the airport, so each
  // runway block repeats it.
  const bool altitude = airport.trafficPatternAltitude >= 0;
  if (!altitude && !hasPatternSide(runway)) return text;
  text += "<text>Traffic pattern: ";
  // This altitude is printed in feet whatever units the user has chosen, unlike the elevation and
  // the runway size.
  if (altitude) text += convertToString(airport.trafficPatternAltitude) + " feet; ";
  if (hasPatternSide(runway)) {
    text += "RWY " + label0 + ": " + sideWord(runway.trafficPattern0) + ", RWY " + label1 + ": " +
            sideWord(runway.trafficPattern1);
  }
  return text + "</text>";
}

std::string remarksBlock(const std::string& remarks, const std::string& attributes) {
  std::string plain;
  RemarkExtension extension;
  parseRemarksExtension(remarks, &plain, &extension);
  // The IATA code travels inside the remarks as extension key "i" and is put back as a readable
  // line.
  const auto iata = extension.find("i");
  if (iata != extension.end()) plain += "\nIATA Code: " + iata->second;
  // Remarks can consist of extensions alone; without an IATA code nothing is then left to show,
  // and the caption is dropped too.
  return plain.empty() ? "" : amlCaptionedLines("Remarks:", plain, attributes);
}

}  // namespace

std::string airportDetailsAML(const AirportElement& airport, const units::UnitConverter* units,
                              const std::string& captionAttributes) {
  std::string page = kindParagraph(airport);
  // Accuracies above 2 are good enough to go without a warning.
  if (airport.accuracy <= MEDIUM_ACCURACY) {
    page += caption(captionAttributes, "Warning: " + accuracyWord(airport.accuracy) + " accuracy.");
  }
  page += caption(captionAttributes, "Elevation: " + elevationText(airport, units));
  for (const Runway& runway : airport.runways) page += runwayBlock(airport, runway, units, captionAttributes);
  if (!airport.fuel.empty()) page += caption(captionAttributes, "Fuel: " + escapedText(airport.fuel));
  if (!airport.remarks.empty()) page += remarksBlock(airport.remarks, captionAttributes);
  return page;
}
