#ifndef VANTREL_ISENSORDATAFACTORY_H
#define VANTREL_ISENSORDATAFACTORY_H

#include "ISensorData.h"

#include <string>

// Makes empty records of one sensor-data type, for code that knows the type only by number.
class ISensorDataFactory {
 public:
  // A new record, owned by the caller.
  virtual ISensorData* Create() = 0;
  // The type's display name.
  virtual std::string getName() = 0;
  virtual ~ISensorDataFactory() = default;
};

#endif
