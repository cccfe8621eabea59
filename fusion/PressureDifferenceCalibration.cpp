#include "PressureDifferenceCalibration.h"

#include "FusionConstants.h"
#include "GPS_Data.h"
#include "IniFile.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "stringUtils.h"
#include "syncMaybe.h"
#include "timing.h"

namespace {

constexpr double TIME_CONSTANT_SECONDS = 3600;
// 1.5 kt in m/s.
constexpr double MAX_STANDING_SPEED = 0.771666666;
// A larger difference is flow, not an offset.
constexpr double MAX_DIFFERENCE = 3.0;
constexpr double SAVE_INTERVAL_SECONDS = 60;
const char* const KEY = "pressureDifference";
// What a working pitot-static pair can show at rest: below the largest difference taken, and not so
// far below that the pair reads 175 kt standing (50 hPa). A damaged file gives any number.
constexpr double LOWEST_STORED = -50.0;

}  // namespace

PressureDifferenceCalibration::PressureDifferenceCalibration(const std::string& fileName)
    : mFileName(fileName),
      mPressureDifference(getRangedFromIni(IniFile(fileName), "", KEY, 0.0, LOWEST_STORED, MAX_DIFFERENCE, fileName)),
      mLastStepTime(getSecs()),
      mLastSaveTime(mLastStepTime) {}

std::string PressureDifferenceCalibration::fileNameFor(const std::string& calibrationFile) {
  return stripExt(calibrationFile) + "-pdc.ini";
}

void PressureDifferenceCalibration::correct(double& staticPressure, double& totalPressure) const {
  staticPressure += mPressureDifference / 2;
  totalPressure -= mPressureDifference / 2;
}

void PressureDifferenceCalibration::step(double now, const GPS_Data* usableFix, double totalPressure,
                                         double staticPressure) {
  const double difference = totalPressure - staticPressure;
  if (usableFix && usableFix->groundSpeed * fusion::METRES_PER_SECOND_PER_KNOT <= MAX_STANDING_SPEED &&
      difference < MAX_DIFFERENCE) {
    const double dt = now - mLastStepTime;
    mPressureDifference = (mPressureDifference * TIME_CONSTANT_SECONDS + difference * dt) / (dt + TIME_CONSTANT_SECONDS);
    mChanged = true;
  }
  mLastStepTime = now;
  if (!mChanged || now - mLastSaveTime <= SAVE_INTERVAL_SECONDS) return;
  mLastSaveTime = now;
  mSaveFailing = !save();
  mChanged = mSaveFailing;
}

bool PressureDifferenceCalibration::save() const {
  IniFile file(mFileName);
  file.set("", KEY, convertToString(mPressureDifference));
  if (!file.save(mFileName)) {
    diag("The pressure calibration could not be saved to %s\n", mFileName.c_str());
    return false;
  }
  syncMaybe();
  return true;
}
