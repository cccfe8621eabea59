#ifndef VANTREL_FLIGHTSTATEIMUSETTINGS_H
#define VANTREL_FLIGHTSTATEIMUSETTINGS_H

#include "FusionSettings.h"

#include <string>
#include <vector>

class IniFile;

// The settings of one sensor over the device's own sensors, as its section of the configuration
// keeps them: the fusion's tuning values, the chosen mode of the reference list and which sources
// the sensor uses. Every number has a range the fusion works in; a value outside it, or a key that
// is missing, gives the default.
class FlightStateIMUSettings {
 public:
  // Which sources the sensor uses; stored by name.
  enum ConfigMode {
    ASK_USER = 0,
    BRIMOLITH = 1,
    INTERNAL_AHRS = 2,
    INTERNAL_GNSS_ONLY = 3,
    EXT_GNSS_AND_AHRS = 4,
    EXT_GNSS_ONLY = 5
  };
  static const char* const configModeStrings[6];

  // A number of the section: its key, default and the range the fusion accepts.
  struct NumberKey {
    const char* key;
    double FlightStateIMUSettings::*value;
    double defaultValue, minimum, maximum;
  };
  static const std::vector<NumberKey>& numberKeys();
  // The key's entry, or null.
  static const NumberKey* findNumberKey(const std::string& key);

  FlightStateIMUSettings();

  // Reads the section. Missing keys and numbers outside their range take the default (the second
  // are reported); a configMode that is not one of the names exactly is ASK_USER.
  void load(const IniFile& ini, const std::string& section);
  // Writes the fifteen keys the settings screen edits (not configMode).
  void store(IniFile& ini, const std::string& section) const;

  // The reference mode and the position of the chosen estimator among n registered ones that the
  // mode list's entry stands for: 0 automatic; 1 to n the gyro fused with estimator 0 to n - 1;
  // n + 1 to 2n that estimator alone; 2n + 1 the particle search; anything above DeltaRotations.
  int referenceMode(int estimatorCount) const;
  int estimatorPosition(int estimatorCount) const;
  // The fusion's settings; the fallback speed in m/s.
  FusionSettings fusionSettings(IRotationEstimationFactory::Type estimatorType) const;

  double timeout = 2000;  // ms, whole
  double slerpPerSecond = 0.7;
  double RollContribution = 0.25;
  double FallbackSpeed = 120;  // knots
  double AccSigma = 0.33;
  double MagSigma = 0.33;
  double AngularSigma = 1.5;
  bool UseGPSFilter = true;
  double MaxAcc = 1.0;
  double gpsK = 1.0;
  int lmodeSelected = 0;
  double autoCalibFactor = 0.4;
  double restAccThreshhold = 0.1;
  double restGyrThreshhold = 0.24;
  double autoCalibRecoveryTime = 36000;
  ConfigMode configMode = ASK_USER;
  // Where the first-generation sensor unit is expected on its Wi-Fi (key brimolithAddress): its own
  // address unless the section names another numeric IPv4 address.
  static const char* const DEFAULT_UNIT_ADDRESS;
  std::string unitAddress = DEFAULT_UNIT_ADDRESS;
};

#endif
