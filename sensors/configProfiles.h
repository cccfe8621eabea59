#ifndef VANTREL_CONFIGPROFILES_H
#define VANTREL_CONFIGPROFILES_H

#include <string>
#include <vector>

class IniFile;
class IProfileEnvironment;
class ISensorFactory;

// Helpers the ready-made sensor profiles share.

// The position of the first factory of exactly that name; -1 when there is none.
int findSensorFactory(const std::vector<ISensorFactory*>& factories, const std::string& name);
// Removes the sections S0 .. S<n-1> of the stored count and sets "SensorCount" to "1"; the D<t>
// keys and the forwarders stay.
void deleteAllSensorConfigs(IniFile* ini);
// True when all four device sensors exist; otherwise shows which are missing and returns false.
bool handleSensors(IProfileEnvironment* environment, bool gyroscope, bool accelerometer, bool magnetometer,
                   bool gnss);
// The flight-state sensor's tuning defaults.
void setFlightStateIMUDefaultValues(const std::string& section, IniFile* ini);

// The factory names the profiles look up.
extern const char* const FLIGHT_STATE_FACTORY;
extern const char* const GDL90_FACTORY;
extern const char* const LOG_FILE_FACTORY;
// The program's name and slogan, as the profile descriptions quote it.
extern const wchar_t* const PRODUCT_TITLE;

#endif
