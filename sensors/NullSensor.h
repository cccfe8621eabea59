#ifndef VANTREL_NULLSENSOR_H
#define VANTREL_NULLSENSOR_H

#include "ISensor.h"
#include "SensorDataFactories.h"

#include <map>
#include <memory>

// The sensor of every type that no configured sensor serves: it answers every type with the empty
// record of its factory and the level WRONG, so that consumers never meet a missing sensor.
class NullSensor : public ISensor {
 public:
  // The factories must be registered already: each type's record is made here, once.
  explicit NullSensor(const SensorDataFactories& factories);

  std::string getName() override { return "NullSensor"; }
  bool Update() override { return false; }
  uint32_t lastTimeUpdated(ISensorData::Type) override { return 0; }
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supported; }
  WarningLevel getWarning(ISensorData::Type) override { return WRONG; }
  // Its values change only when it is told (a sensor built on it that reads a link says so).
  bool pollsForInput() override { return false; }

 private:
  std::map<ISensorData::Type, std::unique_ptr<ISensorData>> records;
  std::vector<ISensorData::Type> supported;
};

#endif
