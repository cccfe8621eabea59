#ifndef VANTREL_PUSHEDSENSORVALUES_H
#define VANTREL_PUSHEDSENSORVALUES_H

#include "FlightData.h"
#include "IPushedSensorValues.h"
#include "ISensor.h"
#include "RPCSensorAPI.h"

#include <vector>

// What a network peer pushes for the instruments to show in place of the hub's own; every load of
// the sensors forgets it.
class PushedSensorValues final : public IPushedSensorValues {
 public:
  using RangeSpecification = FlightData::RangeSpecification;

  void setOverrideBatteryLevels(const std::vector<float>& levels) override { overrideBatteryLevels = levels; }
  const std::vector<float>& getOverrideBatteryLevels() const override { return overrideBatteryLevels; }
  void setOverrideBatteryWarningLevels(const std::vector<ISensor::WarningLevel>& levels) override {
    overrideBatteryWarningLevels = levels;
  }
  const std::vector<ISensor::WarningLevel>& getOverrideBatteryWarningLevels() const override {
    return overrideBatteryWarningLevels;
  }
  void setOverrideWarningLevels(const std::vector<ISensor::WarningLevel>& levels) override {
    overrideWarningLevels = levels;
  }
  const std::vector<ISensor::WarningLevel>& getOverrideWarningLevels() const override { return overrideWarningLevels; }
  void setRangeSpecificationOverride(const RangeSpecification& range) override { rangeOverride = range; }
  const RangeSpecification& getRangeSpecificationOverride() const override { return rangeOverride; }
  // The named values of the text and bar instruments; a network sensor replaces them.
  RPCSensorAPI::GenericValues& getExtraData() override { return extraData; }
  // Forgets everything pushed.
  void clear();

 private:
  std::vector<float> overrideBatteryLevels;
  std::vector<ISensor::WarningLevel> overrideBatteryWarningLevels;
  std::vector<ISensor::WarningLevel> overrideWarningLevels;
  RangeSpecification rangeOverride;
  RPCSensorAPI::GenericValues extraData;
};

#endif
