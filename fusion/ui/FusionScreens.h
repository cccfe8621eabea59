#ifndef VANTREL_FUSIONSCREENS_H
#define VANTREL_FUSIONSCREENS_H

#include "IFusionScreens.h"

#include <string>

class Context;
class IBluetoothAdapter;
class IModalScreenHost;
class IPanelNotices;
namespace irr {
class IrrlichtDevice;
}

// The fusion's screens on the program's GUI: the GPS source dialog, message boxes and the progress
// frames of its calibrations.
class FusionScreens : public IFusionScreens {
 public:
  // The panels may be null (their events and help then go unserved).
  FusionScreens(Context* context, IModalScreenHost* host, IPanelNotices* panels, IBluetoothAdapter* bluetooth)
      : context(context), host(host), panels(panels), bluetooth(bluetooth) {}

  bool chooseGpsSource(GpsSourceChoice& choice, IConfigSaveCallback* callback) override;
  void showMessage(const std::wstring& text) override;
  void printMessage(const std::wstring& text) override;
  void waitSeconds(const std::wstring& text, int seconds) override;
  void keepResponsive() override;

 private:
  Context* context;
  IModalScreenHost* host;
  IPanelNotices* panels;
  IBluetoothAdapter* bluetooth;
};

// One frame with the text centred in white on black; without a device the text goes to the log.
void printMessage(const std::wstring& text, irr::IrrlichtDevice* device);

#endif
