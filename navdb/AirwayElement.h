#ifndef VANTREL_AIRWAYELEMENT_H
#define VANTREL_AIRWAYELEMENT_H

#include "AFieldListElement.h"

#include <cstdint>
#include <string>

// One segment of an airway between two points: designator, remarks, the published minimum and
// maximum altitudes (feet, each with a flag), one-direction flag and high/low route usage.
class AirwayElement : public AFieldListElement<IChartElement> {
 public:
  AirwayElement();

  void setDefaults() override;
  // The plain average of the two ends' coordinates.
  ChartPosition getPosition() override;
  std::string getIndicatedLabel(bool detailed, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return ""; }
  int getAreaDefiningPointCount() override { return 2; }
  ChartPosition getAreaDefiningPoint(int i) override { return i == 0 ? start : end; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;

  bool SD = false;
  std::string name;
  int32_t mea = 0;
  bool meaAvail = false;
  int32_t moca = 0;
  bool mocaAvail = false;
  int32_t maa = 0;
  bool maaAvail = false;
  bool highAltUsage = false;
  bool lowAltUsage = false;
  ChartPosition start{0, 0};
  ChartPosition end{0, 0};

 protected:
  RecordFields fields() override;
  // Byte 1: bit 0 high, bit 1 low usage.
  uint16_t summaryBits() override;
};

#endif
