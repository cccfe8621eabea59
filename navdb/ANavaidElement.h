#ifndef VANTREL_ANAVAIDELEMENT_H
#define VANTREL_ANAVAIDELEMENT_H

#include "AFieldListElement.h"

#include <string>

// A radio navaid or waypoint: an identifier, by which with its place two records of one station
// are recognised (isSameStation), and its use by high- and low-altitude routes and by airways,
// which byte 1 of the summary holds (usageBits).
class ANavaidElement : public AFieldListElement<APointChartElement> {
 public:
  bool equals(IChartElement* other) override;

  std::string identifier;
  bool highAltUsage;
  bool lowAltUsage;
  bool usedByAirways;

 protected:
  using AFieldListElement<APointChartElement>::AFieldListElement;
  // Identifier "0000", no remarks, no usage, at 0, 0.
  void setStationDefaults();
  // A use of either record is a use of the station.
  void mergeUsage(const ANavaidElement& other);
  uint16_t summaryBits() override;
};

#endif
