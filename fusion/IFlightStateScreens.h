#ifndef VANTREL_IFLIGHTSTATESCREENS_H
#define VANTREL_IFLIGHTSTATESCREENS_H

#include "IWifiFusionClient.h"

#include <functional>
#include <memory>
#include <string>

// What the sensor over the device's own sensors shows the pilot on the main thread: the chooser of
// its source, the gyro-rate prompt and the wait for the first-generation sensor unit. The screens
// live with the program's GUI.
class IFlightStateScreens {
 public:
  // The sources the chooser offers.
  enum Source { INTERNAL_AHRS, INTERNAL_GNSS_ONLY, WIFI_UNIT };

  virtual ~IFlightStateScreens() = default;
  // Shows the chooser until take accepts a source (false: it stays open) or a screen change was
  // applied.
  virtual void chooseSource(const std::function<bool(Source)>& take) = 0;
  // Asks whether to calibrate the gyro rates now; true to calibrate.
  virtual bool askGyroCalibration() = 0;
  // The fusion client of the first-generation sensor unit once its command link is up, or null
  // after telling the pilot that it does not answer. knownAddress: where the unit is expected.
  virtual std::unique_ptr<IWifiFusionClient> connectWifiUnit(const std::string& knownAddress) = 0;
};

#endif
