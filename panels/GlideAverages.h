#ifndef VANTREL_GLIDEAVERAGES_H
#define VANTREL_GLIDEAVERAGES_H

#include <list>
#include <string>
#include <utility>

// What the glide information shows in one frame.
struct GlideInfoTexts {
  std::wstring altitudeWithFixedRatio;
  std::wstring glideRatio;
  std::wstring altitudeWithGlideRatio;
  std::wstring averageVerticalSpeed;
};

// How the glide information shows its values: metres in the altitude unit are multiplied by
// altitudeFactor; metres per second in the vertical-speed unit by verticalSpeedFactor, or shown
// with one decimal when the unit is metres per second.
struct GlideInfoUnits {
  double altitudeFactor = 1.0;
  bool verticalSpeedInMetres = true;
  double verticalSpeedFactor = 1.0;
};

// The glide ratio over the ground achieved in the last 30 seconds and the altitude left at the
// destination when gliding there at it or at a fixed ratio. Ground and vertical speed are sampled
// at most every 0.1 s; the means weigh each value by the time it held (linear between samples).
class GlideAverages {
 public:
  // Samples the speeds (m/s; vertical positive climbing) at t seconds and takes the 30-second means.
  void sample(double groundSpeed, double verticalSpeed, double t);
  double getMeanGroundSpeed() const { return meanGroundSpeed; }
  double getMeanVerticalSpeed() const { return meanVerticalSpeed; }
  // -meanGs / meanVs, positive descending; 0 while the mean vertical speed is about 0.
  double getGlideRatio() const;

  // The texts for the distance to the destination and the altitude (metres, 0 for none) and the
  // fixed ratio 1:N (N <= 0 for none).
  GlideInfoTexts texts(double distance, double altitude, int fixedRatio, const GlideInfoUnits& units) const;

 private:
  using Samples = std::list<std::pair<double, double>>;
  static double addAndAverage(Samples& samples, double value, double t);

  Samples groundSpeedSamples;
  Samples verticalSpeedSamples;
  double meanGroundSpeed = 0.0;
  double meanVerticalSpeed = 0.0;
};

#endif
