#ifndef VANTREL_PRESSUREDIFFERENCECALIBRATION_H
#define VANTREL_PRESSUREDIFFERENCECALIBRATION_H

#include <string>

class GPS_Data;

// The total-minus-static pressure difference that a pitot-static pair reads at rest, estimated
// while the aircraft stands with a good fix (a low-pass filter of time constant one hour), removed
// from every pressure pair and kept in a file for the next run. Pressures are hPa, times seconds of
// getSecs.
class PressureDifferenceCalibration {
 public:
  // Reads "pressureDifference" from the file's unnamed section (0 when absent, and when it lies
  // outside -50 to 3 hPa, which is reported).
  explicit PressureDifferenceCalibration(const std::string& fileName);

  // The file of a fusion's calibration file: "data/calibration.ini" gives "data/calibration-pdc.ini".
  static std::string fileNameFor(const std::string& calibrationFile);

  // Half the estimate moves each pressure, so their difference loses the whole estimate.
  void correct(double& staticPressure, double& totalPressure) const;
  // One fusion step at time `now`. `usableFix` is the step's fix when it passed the fusion's GNSS
  // usable test, else null; total and static are the latest uncorrected pressures. The estimate
  // moves only while standing (at most 1.5 kt) with a difference below 3 hPa; it is saved at most
  // once a minute and only after it moved; a failed save is tried again a minute later.
  void step(double now, const GPS_Data* usableFix, double totalPressure, double staticPressure);
  double getPressureDifference() const { return mPressureDifference; }
  // True from a failed save until a save succeeds.
  bool isSaveFailing() const { return mSaveFailing; }

 private:
  // False, reported, when the file cannot be written.
  bool save() const;

  std::string mFileName;
  double mPressureDifference;
  double mLastStepTime;
  double mLastSaveTime;
  bool mChanged = false;
  bool mSaveFailing = false;
};

#endif
