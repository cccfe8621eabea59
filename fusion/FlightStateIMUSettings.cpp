/*
 * Moves one sensor's tuning between its configuration section, the public fields and the
 * FusionSettings the fusion takes. The table in numberKeys drives loading: each row names a key,
 * the field it fills, its default and its range. Storing is written out key by key, so a new
 * number needs a row, a line in store and, if the fusion uses it, a line in fusionSettings. The
 * single number lmodeSelected encodes both a reference mode and an estimator, which referenceMode
 * and estimatorPosition take apart.
 */
#include "FlightStateIMUSettings.h"

#include "FusionConstants.h"
#include "IniFile.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniSection.h"

#include <arpa/inet.h>

#include <cmath>

using Settings = FlightStateIMUSettings;

const char* const FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS = "192.168.42.1";

// The order must follow ConfigMode, because load casts the index of the matching name to the enum.
const char* const FlightStateIMUSettings::configModeStrings[6] = {
    "ASK_USER", "BRIMOLITH", "INTERNAL_AHRS", "INTERNAL_GNSS_ONLY", "EXT_GNSS_AND_AHRS", "EXT_GNSS_ONLY"};

// Ranges in which the fusion works: a zero time-out, blur width or recovery time would divide by
// zero, a negative one makes no sense.
const std::vector<Settings::NumberKey>& FlightStateIMUSettings::numberKeys() {
  static const std::vector<NumberKey> keys = {
      {"timeout", &Settings::timeout, 2000, 100, 60000},
      {"slerpPerSecond", &Settings::slerpPerSecond, 0.7, 0, 1},
      {"RollContribution", &Settings::RollContribution, 0.25, 0, 1},
      {"FallbackSpeed", &Settings::FallbackSpeed, 120, 0, 1000},
      {"AccSigma", &Settings::AccSigma, 0.33, 0.01, 10},
      {"MagSigma", &Settings::MagSigma, 0.33, 0.01, 10},
      {"AngularSigma", &Settings::AngularSigma, 1.5, 0.01, 10},
      {"MaxAcc", &Settings::MaxAcc, 1.0, 0.01, 50},
      {"gpsK", &Settings::gpsK, 1.0, 0, 100},
      {"autoCalibFactor", &Settings::autoCalibFactor, 0.4, 0, 10},
      {"restAccThreshhold", &Settings::restAccThreshhold, 0.1, 0, 100},
      {"restGyrThreshhold", &Settings::restGyrThreshhold, 0.24, 0, 100},
      {"autoCalibRecoveryTime", &Settings::autoCalibRecoveryTime, 36000, 1, 1e7},
  };
  return keys;
}

const Settings::NumberKey* FlightStateIMUSettings::findNumberKey(const std::string& key) {
  // The comparison is by text and case-sensitive.
  for (const NumberKey& k : numberKeys())
    if (key == k.key) return &k;
  return nullptr;
}

FlightStateIMUSettings::FlightStateIMUSettings() = default;

void FlightStateIMUSettings::load(const IniFile& ini, const std::string& section) {
  for (const NumberKey& k : numberKeys())
    this->*k.value =
        getRangedFromIni(ini, section, k.key, k.defaultValue, k.minimum, k.maximum, "Sensor setting " + section);
  // Drops a fraction, so 2500.7 becomes 2500. The minimum of 100 is whole, so rounding down cannot
  // leave the range.
  timeout = std::floor(timeout);
  UseGPSFilter = getFromIniSection(ini, section, "UseGPSFilter", true);
  lmodeSelected = getFromIniSection(ini, section, "lmodeSelected", 0);
  const std::string& storedAddress = ini.get(section, "brimolithAddress");
  unitAddress = storedAddress.empty() ? DEFAULT_UNIT_ADDRESS : storedAddress;
  in_addr numeric{};
  // inet_pton accepts only a dotted numeric address, so a host name also falls back to the
  // default.
  if (inet_pton(AF_INET, unitAddress.c_str(), &numeric) != 1) {
    diag("Sensor setting %s: brimolithAddress \"%s\" is no IPv4 address; %s is used\n", section.c_str(),
         unitAddress.c_str(), DEFAULT_UNIT_ADDRESS);
    unitAddress = DEFAULT_UNIT_ADDRESS;
  }
  // Set before the search, so a missing or unknown name gives ASK_USER and not the mode of an
  // earlier load.
  configMode = ASK_USER;
  const std::string& mode = ini.get(section, "configMode");
  for (int i = 0; i < 6; ++i)
    if (mode == configModeStrings[i]) {
      configMode = static_cast<ConfigMode>(i);
      break;
    }
}

// Leaves brimolithAddress alone too, so an address in the section survives a save.
void FlightStateIMUSettings::store(IniFile& ini, const std::string& section) const {
  ini.set(section, "UseGPSFilter", UseGPSFilter ? "1" : "0");
  ini.set(section, "MaxAcc", convertToString(MaxAcc));
  ini.set(section, "gpsK", convertToString(gpsK));
  ini.set(section, "slerpPerSecond", convertToString(slerpPerSecond));
  ini.set(section, "RollContribution", convertToString(RollContribution));
  ini.set(section, "FallbackSpeed", convertToString(FallbackSpeed));
  ini.set(section, "AccSigma", convertToString(AccSigma));
  ini.set(section, "MagSigma", convertToString(MagSigma));
  ini.set(section, "AngularSigma", convertToString(AngularSigma));
  ini.set(section, "lmodeSelected", std::to_string(lmodeSelected));
  // Written as an integer, which loses nothing after load, since load has already removed the
  // fraction.
  ini.set(section, "timeout", std::to_string(static_cast<int>(timeout)));
  ini.set(section, "autoCalibFactor", convertToString(autoCalibFactor));
  ini.set(section, "restAccThreshhold", convertToString(restAccThreshhold));
  ini.set(section, "restGyrThreshhold", convertToString(restGyrThreshhold));
  ini.set(section, "autoCalibRecoveryTime", convertToString(autoCalibRecoveryTime));
}

// With n = 5, entry 0 gives mode 0, 1 to 5 give 1, 6 to 10 give 2, 11 gives 3 and 12 or more give
// 4.
int FlightStateIMUSettings::referenceMode(int n) const {
  const int l = lmodeSelected;
  if (l == 0) return 0;
  if (l <= n) return 1;
  if (l <= 2 * n) return 2;
  return l == 2 * n + 1 ? 3 : 4;
}

// With n = 5, entries 2 and 7 both give position 1: the first fuses that estimator with the gyro,
// the second uses it alone. Above 2n the position just wraps, so entry 11 gives 0. For entries
// from 1 up, n must not be 0, or the remainder divides by zero.
int FlightStateIMUSettings::estimatorPosition(int n) const { return lmodeSelected >= 1 ? (lmodeSelected - 1) % n : 0; }

FusionSettings FlightStateIMUSettings::fusionSettings(IRotationEstimationFactory::Type estimatorType) const {
  FusionSettings s;
  s.timeout = static_cast<int>(timeout);
  s.receiveBufferSize = 512;
  s.slerpPerSecond = slerpPerSecond;
  s.rollContribution = RollContribution;
  // Stored in knots, used in m/s: 120 knots become about 61.7.
  s.fallbackSpeed = FallbackSpeed * fusion::METRES_PER_SECOND_PER_KNOT;
  s.accSigma = AccSigma;
  s.magSigma = MagSigma;
  s.angularSigma = AngularSigma;
  s.useGPSFilter = UseGPSFilter;
  s.maxAcc = MaxAcc;
  s.gpsK = gpsK;
  // Counts with TYPE_COUNT, while buildInternalFusion takes the position from the registry's
  // count; an entry means the same to both only while the two are equal.
  s.referenceMode = referenceMode(IRotationEstimationFactory::TYPE_COUNT);
  s.estimatorType = estimatorType;
  s.autoCalibFactor = autoCalibFactor;
  s.restAccThreshhold = restAccThreshhold;
  s.restGyrThreshhold = restGyrThreshhold;
  s.autoCalibRecoveryTime = autoCalibRecoveryTime;
  return s;
}
