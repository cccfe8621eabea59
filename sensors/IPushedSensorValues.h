#ifndef VANTREL_IPUSHEDSENSORVALUES_H
#define VANTREL_IPUSHEDSENSORVALUES_H

#include "FlightData.h"
#include "ISensor.h"
#include "RPCSensorAPI.h"

#include <vector>

// The values a network sensor pushes for the instruments to show in place of the hub's own: the
// battery levels and lamps, the warning lamps, the range ring and the named values of the text and
// bar instruments.
class IPushedSensorValues {
 public:
  virtual ~IPushedSensorValues() = default;
  virtual void setOverrideBatteryLevels(const std::vector<float>& levels) = 0;
  virtual const std::vector<float>& getOverrideBatteryLevels() const = 0;
  virtual void setOverrideBatteryWarningLevels(const std::vector<ISensor::WarningLevel>& levels) = 0;
  virtual const std::vector<ISensor::WarningLevel>& getOverrideBatteryWarningLevels() const = 0;
  virtual void setOverrideWarningLevels(const std::vector<ISensor::WarningLevel>& levels) = 0;
  virtual const std::vector<ISensor::WarningLevel>& getOverrideWarningLevels() const = 0;
  virtual void setRangeSpecificationOverride(const FlightData::RangeSpecification& range) = 0;
  virtual const FlightData::RangeSpecification& getRangeSpecificationOverride() const = 0;
  virtual RPCSensorAPI::GenericValues& getExtraData() = 0;
};

#endif
