#ifndef VANTREL_ANDROIDMAGCALIB_H
#define VANTREL_ANDROIDMAGCALIB_H

#include "MagCal.h"

#include <vector3d.h>

#include <string>

// The running hard-iron calibration of a raw-sample source's magnetometer: the core with fixed
// parameters, started from the bias kept in its file, to which its owner writes each newly accepted
// bias back.
// The fusion hands the negated bias to the source as its magnetometer offset.
class AndroidMagCalib {
 public:
  // The bias file holds biasX, biasY and biasZ in its unnamed section; a missing file or key gives 0,
  // and so does a bias beyond 5000 microtesla, which is reported.
  explicit AndroidMagCalib(const std::string& fileName);
  ~AndroidMagCalib();
  AndroidMagCalib(const AndroidMagCalib&) = delete;
  AndroidMagCalib& operator=(const AndroidMagCalib&) = delete;

  // The bias file of a fusion's calibration file: "data/calibration.ini" gives
  // "data/calibration-kasa.ini".
  static std::string fileNameFor(const std::string& calibrationFile);

  // Feeds one uncalibrated sample at the fusion time in seconds. True when it completed a batch
  // whose new bias was accepted, for the caller to save.
  bool update(double seconds, const irr::core::vector3d<double>& uncalibrated);
  // The current bias; the line "bias: x, y, z radius: r" goes to the diagnostics.
  irr::core::vector3d<double> getBias() const;
  // Replaces the file by the three bias keys. False, reported, when the file cannot be written.
  bool save() const;

 private:
  MagCal mMagCal;
  std::string mFileName;
};

#endif
