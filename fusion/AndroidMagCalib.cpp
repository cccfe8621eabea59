/*
 * Runs a magnetometer bias calibration between a file and a stream of samples. The constructor
 * reads the three bias keys and starts the core from them, update feeds it, and getBias and save
 * read the bias from the core's state. Saving is a separate step, so a bias accepted by update is
 * lost at the end unless the caller saves it. The destructor releases what the constructor set up.
 */
#include "AndroidMagCalib.h"

#include "IniFile.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "stringUtils.h"
#include "syncMaybe.h"

namespace {

// Accepted batches last longer than this.
constexpr uint32_t MIN_BATCH_WINDOW_US = 3000000;

DiversityCheckerConfig diversityConfig() {
  DiversityCheckerConfig config;
  config.varianceThreshold = 6.0f;
  config.maxMinThreshold = 10.0f;
  config.localField = 48.0f;
  config.minDistanceTuning = 0.5f;
  config.maxDistanceTuning = 2.552f;
  config.minPointCount = 8;
  config.maxFarPointCount = 1;
  return config;
}

// Microtesla: beyond the range of any magnetometer a bias means a damaged file.
constexpr double MOST_BIAS = 5000;

float readBias(const IniFile& file, const char* key, const std::string& fileName) {
  return static_cast<float>(getRangedFromIni(file, "", key, 0.0, -MOST_BIAS, MOST_BIAS, fileName));
}

}  // namespace

AndroidMagCalib::AndroidMagCalib(const std::string& fileName) : mFileName(fileName) {
  diag("magnetometer calib: %s\n", fileName.c_str());
  const IniFile file(fileName);
  // The last nine values form a 3x3 identity matrix, so the file supplies a bias only and no
  // scaling or mixing of the axes.
  MagCalConfig config{MIN_BATCH_WINDOW_US,
                      readBias(file, "biasX", fileName),
                      readBias(file, "biasY", fileName),
                      readBias(file, "biasZ", fileName),
                      {1, 0, 0, 0, 1, 0, 0, 0, 1}};
  const DiversityCheckerConfig diversity = diversityConfig();
  initMagCal(&mMagCal, &config, &diversity);
}

AndroidMagCalib::~AndroidMagCalib() { magCalDestroy(&mMagCal); }

std::string AndroidMagCalib::fileNameFor(const std::string& calibrationFile) {
  return stripExt(calibrationFile) + "-kasa.ini";
}

bool AndroidMagCalib::update(double seconds, const irr::core::vector3d<double>& m) {
  // The core takes whole microseconds: 1.5 s becomes 1500000. Zero, negative and NaN times become
  // 0, because converting a negative or NaN double to an unsigned integer is undefined.
  const uint64_t microseconds = seconds > 0 ? static_cast<uint64_t>(seconds * 1000000.0) : 0;
  if (magCalUpdate(&mMagCal, microseconds, static_cast<float>(m.X), static_cast<float>(m.Y),
                   static_cast<float>(m.Z)) != 1)
    return false;
  return true;
}

// Each call writes a diagnostics line, so calling it for every sample would flood the output.
irr::core::vector3d<double> AndroidMagCalib::getBias() const {
  diagText("bias: " + convertToString(mMagCal.biasX) + ", " + convertToString(mMagCal.biasY) + ", " +
           convertToString(mMagCal.biasZ) + " radius: " + convertToString(mMagCal.radius) + "\n");
  return irr::core::vector3d<double>(mMagCal.biasX, mMagCal.biasY, mMagCal.biasZ);
}

// The bias is written with the core's own sign, the one the constructor feeds back at the next
// start. Writing the negated offset instead would start the core on the wrong side of zero.
bool AndroidMagCalib::save() const {
  IniFile file;
  IniFile::Section section;
  setToIniSection(section, "biasX", mMagCal.biasX);
  setToIniSection(section, "biasY", mMagCal.biasY);
  setToIniSection(section, "biasZ", mMagCal.biasZ);
  file.setSection("", section);
  if (!file.save(mFileName)) {
    diag("The magnetometer calibration could not be saved to %s\n", mFileName.c_str());
    return false;
  }
  syncMaybe();
  return true;
}
