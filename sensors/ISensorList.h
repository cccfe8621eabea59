#ifndef VANTREL_ISENSORLIST_H
#define VANTREL_ISENSORLIST_H

#include "ISensor.h"
#include "ISensorData.h"

class ISensorDataFactory;

// The loaded sensors as the hub keeps them: index 0 is the null sensor, the default of each data
// type and the warning they give together.
class ISensorList {
 public:
  virtual ~ISensorList() = default;
  virtual int getSensorInterfaceCount() const = 0;
  // Null outside 0..count-1.
  virtual ISensor* getSensorInterface(int index) const = 0;
  // Never null for a type 0..24 while sensors are loaded.
  virtual ISensor* getDefaultSensor(ISensorData::Type type) const = 0;
  virtual ISensorDataFactory* getSensorDataFactory(ISensorData::Type type) const = 0;
  virtual ISensor::WarningLevel getDefaultSensorsWarningLevel() const = 0;
};

#endif
