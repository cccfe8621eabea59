#ifndef VANTREL_ROUNDHALFAWAY_H
#define VANTREL_ROUNDHALFAWAY_H

// Rounding of pixels and shown figures: halves away from zero; values beyond the 32-bit range
// saturate and NaN gives 0.
int roundHalfAway(double value);

#endif
