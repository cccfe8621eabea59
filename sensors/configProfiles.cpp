/*
 * Gives the sensor profiles their common steps: finding a factory by name, clearing the stored
 * sensor sections, telling the user which device sensors are missing, and writing the flight-state
 * tuning values. The functions keep no state; their results go to the caller, the ini file or the
 * message box.
 */
#include "configProfiles.h"

#include "IProfileEnvironment.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "storedCounts.h"

// The lookup compares whole names, so these texts have to equal what getName returns, down to case
// and spaces.
const char* const FLIGHT_STATE_FACTORY = "Vedurire VezuvuRevuzi";
const char* const GDL90_FACTORY = "GDL90 compatible device";
const char* const LOG_FILE_FACTORY = "LogFile";
const wchar_t* const PRODUCT_TITLE = L"Vantrel - Flight Instruments and Moving Map";

int findSensorFactory(const std::vector<ISensorFactory*>& factories, const std::string& name) {
  for (size_t i = 0; i < factories.size(); ++i)
    if (factories[i]->getName() == name) return static_cast<int>(i);
  return -1;
}

void deleteAllSensorConfigs(IniFile* ini) {
  // The count is read before it is overwritten below, since it alone tells how far the sections
  // reach. With a count of 3, S0, S1 and S2 are removed, and a gap among them is skipped.
  const int count = storedSensorCount(*ini);
  for (int i = 0; i < count; ++i) {
    const std::string section = "S" + std::to_string(i);
    if (ini->isSectionAvailable(section)) ini->removeSection(section);
  }
  ini->set("", "SensorCount", "1");
}

bool handleSensors(IProfileEnvironment* environment, bool gyroscope, bool accelerometer, bool magnetometer,
                   bool gnss) {
  if (gyroscope && accelerometer && magnetometer && gnss) return true;
  // All missing sensors go into one message: without accelerometer and magnetometer it gets both
  // lines.
  std::wstring text = L"Error: A gyroscope, accelerometer, magnetometer and GPS/GNSS receiver is required.\n";
  if (!gyroscope) text += L"Gyroscope is missing.\n";
  if (!accelerometer) text += L"Accelerometer is missing.\n";
  if (!magnetometer) text += L"Magnetometer is missing.\n";
  if (!gnss) text += L"GNSS/GPS is missing.\n";
  environment->showMessage(text);
  return false;
}

void setFlightStateIMUDefaultValues(const std::string& section, IniFile* ini) {
  static const char* const defaults[][2] = {
      {"AccSigma", "0.33"},        {"AngularSigma", "1.5"},          {"FallbackSpeed", "120"},
      {"MagSigma", "0.33"},        {"MaxAcc", "1"},                  {"RollContribution", "0.25"},
      {"UseGPSFilter", "1"},       {"autoCalibFactor", "0.4"},       {"autoCalibRecoveryTime", "36000"},
      {"gpsK", "1"},               {"lmodeSelected", "0"},           {"restAccThreshhold", "0.1"},
      {"restGyrThreshhold", "0.24"}, {"slerpPerSecond", "0.7"},      {"timeout", "2000"},
  };
  for (const auto& pair : defaults) ini->set(section, pair[0], pair[1]);
}
