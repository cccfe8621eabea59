/*
 * Keeps a waypoint record whose public flag governs both its detailed label and, through the
 * summary bits, its compact form. merge only ever adds: remarks are joined and a flag set in
 * either record stays set.
 */
#include "WaypointElement.h"

WaypointElement::WaypointElement() : ANavaidElement(WAYPOINT) { WaypointElement::setDefaults(); }

void WaypointElement::setDefaults() {
  setStationDefaults();
  isPublic = true;
  isReportingPoint = false;
}

RecordFields WaypointElement::fields() {
  return {{"Lat", &position.latitude},
          {"Long", &position.longitude},
          {"Ident", &identifier},
          {"Rem", &remarks},
          {"highAltUsage", &highAltUsage},
          {"lowAltUsage", &lowAltUsage},
          {"usedByAirways", &usedByAirways},
          {"pub", &isPublic},
          {"rp", &isReportingPoint}};
}

void WaypointElement::merge(IChartElement* other) {
  auto* waypoint = dynamic_cast<WaypointElement*>(other);
  if (!waypoint) return;
  // Own remarks "A" and other remarks "B" become "A\nB"; an empty or identical text adds nothing.
  if (!waypoint->remarks.empty() && waypoint->remarks != remarks) {
    remarks = remarks.empty() ? waypoint->remarks : remarks + "\n" + waypoint->remarks;
  }
  mergeUsage(*waypoint);
  isPublic = isPublic || waypoint->isPublic;
  isReportingPoint = isReportingPoint || waypoint->isReportingPoint;
}

std::string WaypointElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return identifier;
  return isPublic ? identifier + " - Waypoint" : "Waypoint (non public)";
}

uint16_t WaypointElement::summaryBits() {
  // Bits 3 and 4 are added to those of the base class, so a public reporting point contributes 8 +
  // 16 = 24.
  return static_cast<uint16_t>(ANavaidElement::summaryBits() | (isPublic ? 8 : 0) | (isReportingPoint ? 16 : 0));
}
