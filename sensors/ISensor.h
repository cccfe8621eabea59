#ifndef VANTREL_ISENSOR_H
#define VANTREL_ISENSOR_H

#include "ISensorData.h"

#include <cstdint>
#include <string>
#include <vector>

// A source of sensor records, polled once per frame.
class ISensor {
 public:
  // The combined level of several sources is the highest.
  enum WarningLevel { GOOD = 0, MAYBE_WRONG = 1, WRONG = 2 };

  virtual std::string getName() = 0;
  // True when new data arrived since the last call.
  virtual bool Update() = 0;
  // Milliseconds of the time base of the latest value of the type.
  virtual uint32_t lastTimeUpdated(ISensorData::Type type) = 0;
  // The current record of the type, valid for the current frame, or null.
  virtual ISensorData* getData(ISensorData::Type type) = 0;
  virtual bool isDataTypeSupported(ISensorData::Type type) = 0;
  virtual std::vector<ISensorData::Type> getSupportedDataTypes() = 0;
  virtual WarningLevel getWarning(ISensorData::Type type) = 0;
  virtual ~ISensor() = default;
};

#endif
