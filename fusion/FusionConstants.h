#ifndef VANTREL_FUSIONCONSTANTS_H
#define VANTREL_FUSIONCONSTANTS_H

#include "units.h"

// The fusion's own fixed values: its speeds and accelerations were tuned with exactly these.
namespace fusion {

using units::METRES_PER_SECOND_PER_KNOT;
// The gravity the fusion assumes, m/s².
constexpr double GRAVITY = 9.81;

}  // namespace fusion

#endif
