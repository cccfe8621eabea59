#ifndef VANTREL_SENSORHUBSERVICES_H
#define VANTREL_SENSORHUBSERVICES_H

#include <functional>
#include <string>
#include <vector>

class IAircraftSource;
class ILogbookStep;
class IModalScreenHost;
class IPanelNotices;
namespace units {
class UnitConverter;
}

// What the sensor hub uses of the parts of the program beside and above it. Each may be null and
// the hub then goes without it; what they point at outlives the hub.
struct SensorHubServices {
  IModalScreenHost* screenHost = nullptr;
  IPanelNotices* panels = nullptr;
  ILogbookStep* logbook = nullptr;
  IAircraftSource* aircraft = nullptr;
  // The user's units; without it altitudes are shown in metres and pressures in mbar.
  const units::UnitConverter* units = nullptr;
  // Runs a system command (the shut-down); the C library's system() unless replaced.
  std::function<int(const char* command)> runCommand;
  // Where the battery's "capacity" and "status" files are looked for, in order.
  std::vector<std::string> batteryDirectories = {"/sys/class/power_supply/BAT0", "/sys/class/power_supply/BAT1",
                                                 "/sys/class/power_supply/CMB1", "/sys/class/power_supply/CMB0"};
};

#endif
