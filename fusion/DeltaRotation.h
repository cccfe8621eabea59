#ifndef VANTREL_DELTAROTATION_H
#define VANTREL_DELTAROTATION_H

#include "matrix.h"

// One gyro-integrated rotation step and the interval it covers (seconds of the fusion clock).
struct DeltaRotation {
  Matrix3x3 rotation;
  double startTime = 0;
  double endTime = 0;
};

#endif
