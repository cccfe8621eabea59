#ifndef VANTREL_CHARTPOSITION_H
#define VANTREL_CHARTPOSITION_H

// A place on the earth in degrees. No invariant: longitudes may come in [-180, 180], [0, 360) or beyond,
// and every operation that depends on the range reduces them itself.
struct ChartPosition {
  double longitude;  // east positive
  double latitude;   // north positive
};

#endif
