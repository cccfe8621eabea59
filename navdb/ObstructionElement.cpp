/*
 * Supplies an obstacle's defaults, field list, label, details page and altitude code. Heights stay
 * in feet in the record; they are converted only on output, to the user's unit for texts and to
 * metres for the summary.
 */
#include "ObstructionElement.h"

#include "convertTo.h"
#include "obstacleAltitude.h"
#include "pointMarkup.h"
#include "units.h"
#include "userAltitude.h"

namespace {

std::string altitudeLine(const std::string& caption, int32_t feet, units::UnitConverter* units,
                         const std::string& captionAttributes) {
  // The attributes follow the tag name directly, so a non-empty value must bring its own leading
  // space.
  return "<text" + captionAttributes + ">" + caption + convertToString(altitudeInUserUnit(feet, units)) + " " +
         altitudeUnitLabel(units) + "</text>";
}

}  // namespace

ObstructionElement::ObstructionElement() : AFieldListElement(OBSTRUCTION) { ObstructionElement::setDefaults(); }

void ObstructionElement::setDefaults() {
  position = {0.0, 0.0};
  isGroup = false;
  heightAboveGround = 0;
  altitudeMSL = 0;
  // With these defaults the page reports no lights and a possibly inaccurate position.
  hasLighting = false;
  hasAccuratePosition = false;
  remarks.clear();
}

RecordFields ObstructionElement::fields() {
  return {{"Lat", &position.latitude},
          {"Long", &position.longitude},
          {"Group", &isGroup},
          {"AGL", &heightAboveGround},
          {"MSL", &altitudeMSL},
          {"knownLighting", &hasLighting},
          {"accuratePosition", &hasAccuratePosition},
          {"Rem", &remarks}};
}

std::string ObstructionElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return "Obstruction";
  // The label gives no unit name, unlike the page's altitude lines.
  return convertToString(altitudeInUserUnit(altitudeMSL, units)) + " MSL - Obstruction";
}

std::string ObstructionElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page = "<text>";
  page += hasLighting ? "Lights available" : "No lights available";
  if (!hasAccuratePosition) page += ", position may be inaccurate";
  page += "</text>";
  page += altitudeLine("Altitude MSL: ", altitudeMSL, units, captionAttributes);
  page += altitudeLine("Altitude AGL: ", heightAboveGround, units, captionAttributes);
  // Empty remarks leave out the caption as well.
  if (!remarks.empty()) page += amlCaptionedLines("Remarks:", remarks, captionAttributes);
  return page;
}

uint16_t ObstructionElement::summaryBits() {
  // The coder is given metres: 1000 ft goes in as 304.8.
  return encode16BitObstacleAltitude(altitudeMSL * units::METRES_PER_FOOT);
}
