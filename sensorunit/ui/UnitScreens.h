#ifndef VANTREL_UNITSCREENS_H
#define VANTREL_UNITSCREENS_H

#include "IUnitScreens.h"
#include "SensorDriverServices.h"

class Context;
class IModalScreenHost;

// The sensor unit's screens on the program's GUI: the installation calibration of the fusion's
// screens, and a FlarmTerminal for the port.
class UnitScreens : public IUnitScreens {
 public:
  // The calibration shows the hub's flight data and sensors and tells the panels' notices; the
  // screen host serves its loop. Either may be null.
  UnitScreens(Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost)
      : context(context), hub(hub), screenHost(screenHost) {}

  // Each null without an engine device.
  std::unique_ptr<IInstallationCalibration> makeCalibration() override;
  std::unique_ptr<IPortTerminal> openTerminal(PortLink link) override;

 private:
  Context* context;
  SensorDriverServices hub;
  IModalScreenHost* screenHost;
};

#endif
