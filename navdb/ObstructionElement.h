#ifndef VANTREL_OBSTRUCTIONELEMENT_H
#define VANTREL_OBSTRUCTIONELEMENT_H

#include "AFieldListElement.h"

#include <cstdint>
#include <string>

// One obstacle, or a group of them. It is not found by name and never merges.
//
// Body: latitude, longitude (doubles), group (flag byte), height above ground and altitude above
// mean sea level in feet (int32), lighting and accurate position (flag bytes), remarks (string):
// 31 bytes and the remarks. Summary bytes 1 and 2: the altitude as encode16BitObstacleAltitude
// codes it, low byte first.
class ObstructionElement : public AFieldListElement<APointChartElement> {
 public:
  ObstructionElement();

  void setDefaults() override;
  // Without details "Obstruction"; with them "<altitude in the user's unit> MSL - Obstruction".
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return ""; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;

  bool isGroup;
  // Feet.
  int32_t heightAboveGround;
  int32_t altitudeMSL;
  bool hasLighting;
  bool hasAccuratePosition;

 protected:
  RecordFields fields() override;
  uint16_t summaryBits() override;
};

#endif
