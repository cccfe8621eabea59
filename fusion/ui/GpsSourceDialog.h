#ifndef VANTREL_GPSSOURCEDIALOG_H
#define VANTREL_GPSSOURCEDIALOG_H

#include "IFusionScreens.h"

#include <IEventReceiver.h>

#include <memory>
#include <string>

class BluetoothPairing;
class Context;
class GUI;
class IBluetoothAdapter;
class IModalScreenHost;
class IPanelNotices;
class IniFile;
namespace irr {
namespace gui {
class IGUICheckBox;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// Before a fusion starts, the user chooses where its GPS comes from: the device's own receiver, or
// an external one over Bluetooth with the internal one as the automatic fallback. The choice is
// kept in "data/extSensorConfig.ini" (mode 0 internal, 1 external, 2 neither box checked;
// btDevice and btAddress of the external device).
class GpsSourceDialog {
 public:
  static const char* const layout;

  GpsSourceDialog(Context* context, IModalScreenHost* host, IPanelNotices* panels, IBluetoothAdapter* bluetooth);
  ~GpsSourceDialog();
  GpsSourceDialog(const GpsSourceDialog&) = delete;
  GpsSourceDialog& operator=(const GpsSourceDialog&) = delete;

  // Runs the dialog. True when it ended (also when the device stopped): the choice is stored and
  // the callback, when given, told. False when a screen change gave it up: nothing is stored.
  bool run(IFusionScreens::GpsSourceChoice& choice, IConfigSaveCallback* callback);

  // While the dialog runs, for tests: the element of a layout id.
  irr::gui::IGUIElement* getElement(const std::string& id) const;

 private:
  enum class State { RUNNING, DONE, ABANDONED };

  void build();
  void removeWindows();
  State handleEvent(const irr::SEvent& event, IFusionScreens::GpsSourceChoice& choice);
  State onOk(IFusionScreens::GpsSourceChoice& choice);
  int modeOfCheckBoxes() const;
  void store(IniFile& settings, const std::string& path, IConfigSaveCallback* callback);

  Context* context;
  IModalScreenHost* host;
  IPanelNotices* panels;
  IBluetoothAdapter* bluetooth;
  irr::gui::IGUIWindow* backdrop = nullptr;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> gui;
  std::unique_ptr<BluetoothPairing> pairing;
  int mode = 0;
};

#endif
