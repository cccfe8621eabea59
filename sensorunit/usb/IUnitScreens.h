#ifndef VANTREL_IUNITSCREENS_H
#define VANTREL_IUNITSCREENS_H

#include "IInstallationCalibration.h"
#include "IPortTerminal.h"

#include <functional>
#include <memory>
#include <string>

// The screens of the second-generation sensor unit's sensor, which live with the program's GUI: its
// installation calibration and the terminal of the FLARM/GNSS port behind the unit.
class IUnitScreens {
 public:
  // What the terminal does with the unit.
  struct PortLink {
    // Sends text to the port; false when the unit is not connected.
    std::function<bool(const std::string& text)> send;
    // What the port said since the last fetch.
    std::function<std::string()> fetch;
    // Updates the FLARM's firmware from the whole file while keepGoing draws the screen (a false
    // from it cancels); what to tell the pilot, empty after success.
    std::function<std::wstring(const std::string& file, const std::function<bool()>& keepGoing)> update;
  };

  virtual ~IUnitScreens() = default;
  // The installation calibration of a new sensor; null when there is no screen to show it on.
  virtual std::unique_ptr<IInstallationCalibration> makeCalibration() = 0;
  // Opens the terminal over the link; null when there is no screen to show it on.
  virtual std::unique_ptr<IPortTerminal> openTerminal(PortLink link) = 0;
};

#endif
