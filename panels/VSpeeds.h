#ifndef VANTREL_VSPEEDS_H
#define VANTREL_VSPEEDS_H

// An aircraft profile's V-speeds in knots, as the profiles store them (a missing one reads 0).
struct VSpeeds {
  int vso = 0;
  int vs = 0;
  int vfe = 0;
  int vno = 0;
  int vne = 0;
  int vsse = 0;
};

#endif
