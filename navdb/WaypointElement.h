#ifndef VANTREL_WAYPOINTELEMENT_H
#define VANTREL_WAYPOINTELEMENT_H

#include "ANavaidElement.h"

#include <string>

// A named waypoint or reporting point.
//
// Body: latitude, longitude (doubles), identifier, remarks (strings), then the flag bytes
// high-altitude use, low-altitude use, used by airways, public, reporting point. Summary byte 1:
// the usage bits of usageBits, bit 3 public, bit 4 reporting point.
class WaypointElement : public ANavaidElement {
 public:
  WaypointElement();

  void merge(IChartElement* other) override;
  void setDefaults() override;
  // Without details the identifier; with them "<identifier> - Waypoint", or "Waypoint (non
  // public)" for a waypoint that is not public.
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  // Only a public waypoint is found by name, by its identifier.
  int getTrieInsertionNameCount() override { return isPublic ? 1 : 0; }
  std::string getTrieInsertionName(int i) override { return identifier; }

  bool isPublic;
  bool isReportingPoint;

 protected:
  RecordFields fields() override;
  uint16_t summaryBits() override;
};

#endif
