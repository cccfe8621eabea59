#ifndef VANTREL_ISEEKABLESENSOR_H
#define VANTREL_ISEEKABLESENSOR_H

#include "ISensor.h"

// A sensor that plays recorded data and can jump within it.
class ISeekableSensor : public ISensor {
 public:
  // The play position as a fraction of the recording, 0 to 1.
  virtual float getPlayPosition() = 0;
  virtual void setPlayPosition(float position) = 0;
};

#endif
