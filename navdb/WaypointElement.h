#ifndef VANTREL_WAYPOINTELEMENT_H
#define VANTREL_WAYPOINTELEMENT_H

#include "APointChartElement.h"

#include <string>

// A named waypoint or reporting point.
//
// Body: latitude, longitude (doubles), identifier, remarks (strings), then the flag bytes
// high-altitude use, low-altitude use, used by airways, public, reporting point. Summary byte 1:
// the usage bits of usageBits, bit 3 public, bit 4 reporting point.
class WaypointElement : public APointChartElement {
 public:
  WaypointElement();

  void merge(IChartElement* other) override;
  bool equals(IChartElement* other) override;
  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  std::string getRemarks() override { return remarks; }
  Type getType() override { return WAYPOINT; }
  std::string createDescriptionString() override;
  // Without details the identifier; with them "<identifier> - Waypoint", or "Waypoint (non
  // public)" for a waypoint that is not public.
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  // Only a public waypoint is found by name, by its identifier.
  int getTrieInsertionNameCount() override { return isPublic ? 1 : 0; }
  std::string getTrieInsertionName(int i) override { return identifier; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  void writeStaticData(char* summary) override;

  std::string identifier;
  std::string remarks;
  bool highAltUsage;
  bool lowAltUsage;
  bool usedByAirways;
  bool isPublic;
  bool isReportingPoint;
};

#endif
