#ifndef VANTREL_SENSORHUBSERVICES_H
#define VANTREL_SENSORHUBSERVICES_H

#include "IPathResolver.h"

#include <functional>
#include <string>
#include <vector>

class IAircraftSource;
class ILogbookStep;
class IPanelNotices;
namespace units {
class UnitConverter;
}

// What the sensor hub and its profiles use of the program around them. Each may be null and they
// then go without it; what they point at outlives the hub.
struct SensorHubServices {
  // Finds data/config.ini, data/autopilotConfig.ini and the icons; without it paths stay as given.
  const IPathResolver* paths = nullptr;
  IPanelNotices* panels = nullptr;
  ILogbookStep* logbook = nullptr;
  IAircraftSource* aircraft = nullptr;
  // The user's units; without it altitudes are shown in metres and pressures in mbar.
  const units::UnitConverter* units = nullptr;
  // Called between starting sensors so that the window stays responsive (the program runs its
  // events there); nothing when empty.
  std::function<void()> keepResponsive;
  // Starts a program with its arguments (the system's shut-down), never through a shell;
  // launchProgram unless replaced.
  std::function<int(const std::vector<std::string>& arguments)> runCommand;
  // Where the battery's "capacity" and "status" files are looked for, in order.
  std::vector<std::string> batteryDirectories = {"/sys/class/power_supply/BAT0", "/sys/class/power_supply/BAT1",
                                                 "/sys/class/power_supply/CMB1", "/sys/class/power_supply/CMB0"};

  std::string getPath(const std::string& relative) const { return paths ? paths->getAbsolutePath(relative) : relative; }
};

#endif
