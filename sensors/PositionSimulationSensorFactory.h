/*
 * Creates simulation sensors that share one host, and answers type queries from a list taken once
 * at construction. The host is passed on as a plain pointer and not owned, so it must outlive the
 * sensors made here.
 */
#ifndef VANTREL_POSITIONSIMULATIONSENSORFACTORY_H
#define VANTREL_POSITIONSIMULATIONSENSORFACTORY_H

#include "ISensorFactory.h"

class IPositionSimulationHost;

// Makes the position simulation; it has no settings of its own.
class PositionSimulationSensorFactory : public ISensorFactory {
 public:
  explicit PositionSimulationSensorFactory(IPositionSimulationHost* host);

  void loadSetupFromIni(IniFile*, const std::string&) override {}
  bool setup(IniFile*, const std::string&) override { return true; }
  // Each call allocates a new sensor, which the factory does not keep.
  ISensor* Create() override;
  std::string getName() override { return "Position Simulation"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supported; }
  bool isDataTypeSupported(ISensorData::Type type) override;

 private:
  IPositionSimulationHost* host;
  std::vector<ISensorData::Type> supported;
};

#endif
