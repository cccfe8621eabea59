#ifndef VANTREL_GLIDEPERFORMANCE_H
#define VANTREL_GLIDEPERFORMANCE_H

// What the glide instruments and the side view read of an aircraft profile, as the profiles store
// it (a missing value reads 0).
struct GlidePerformance {
  // Minimum-sink and best-glide speeds, knots.
  int vbe = 0;
  int vbg = 0;
  // N of the glide ratio 1:N.
  double inverseGlideRatio = 0.0;
  bool isHeli = false;
};

#endif
