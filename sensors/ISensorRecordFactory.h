#ifndef VANTREL_ISENSORRECORDFACTORY_H
#define VANTREL_ISENSORRECORDFACTORY_H

#include "ISensorData.h"

// Makes the empty records a sensor fills: the hub's record factories, one per data type.
class ISensorRecordFactory {
 public:
  virtual ~ISensorRecordFactory() = default;
  // A new empty record of the type, owned by the caller; null without a factory.
  virtual ISensorData* createSensorData(ISensorData::Type type) const = 0;
};

#endif
