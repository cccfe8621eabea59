#ifndef VANTREL_FUSIONCONSTANTS_H
#define VANTREL_FUSIONCONSTANTS_H

// The fusion's own fixed values: its speeds and accelerations were tuned with exactly these.
namespace fusion {

// Cut after nine decimals.
constexpr double METRES_PER_SECOND_PER_KNOT = 0.514444444;
// The gravity the fusion assumes, m/s².
constexpr double GRAVITY = 9.81;

}  // namespace fusion

#endif
