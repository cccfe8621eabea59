/*
 * Sets up an external Bluetooth receiver as the flight-state source in three stages: choose the
 * combination, pair a device in a modal dialog, then write the settings. OnConfigChosen drives
 * this and calls pair, which builds the window, lets BluetoothPairing fill and read its list, and
 * runs PairingDialogScreen until it is done. The device goes into an external settings file, the
 * sensor into the caller's ini. That ini is changed only after the choice, the pairing and the
 * factory lookup have succeeded.
 */
#include "ExtGPSConfig.h"

#include "BluetoothPairing.h"
#include "Context.h"
#include "GUI.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "IProfileEnvironment.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "Skin.h"
#include "assetFiles.h"
#include "configProfiles.h"
#include "diagnostics.h"
#include "hostedModalLoop.h"
#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// The pairing dialog: discovery, Cancel, and OK once the chosen device answers the connection check.
class PairingDialogScreen : public IModalContent {
 public:
  PairingDialogScreen(GUI& layout, BluetoothPairing& pairing, IProfileEnvironment* environment,
                      gui::IGUIEnvironment* guiEnvironment)
      : layout(layout), pairing(pairing), environment(environment), guiEnvironment(guiEnvironment) {}

  void processEvent(const SEvent& event) override {
    if (event.EventType != EET_GUI_EVENT) return;
    layout.Update(event.GUIEvent);
    if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) handleClick(event.GUIEvent.Caller);
  }
  bool isDone() const override { return ended; }
  // A screen change ends the dialog like Cancel: connected is still false, as a successful check
  // would already have set ended.
  void onScreenChange(bool) override { ended = true; }
  void draw() override { guiEnvironment->drawAll(); }

  bool connected = false;

 private:
  void handleClick(gui::IGUIElement* caller) {
    if (caller == layout.getElement("bdiscovery")) pairing.runDiscovery();
    if (caller == layout.getElement("bcancel")) ended = true;
    if (caller != layout.getElement("bok")) return;
    environment->showState(L"Please wait...");
    BluetoothDevice device;
    // A failed check leaves the dialog open, so the user can pick another row or search again;
    // runConnectionCheck has shown the reason. The local device is needed for the call alone,
    // since storeExtConfig reads the list's selection later.
    connected = pairing.runConnectionCheck(device);
    ended = connected;
  }

  GUI& layout;
  BluetoothPairing& pairing;
  IProfileEnvironment* environment;
  gui::IGUIEnvironment* guiEnvironment;
  bool ended = false;
};

}  // namespace

ExtGPSConfig::ExtGPSConfig(Context* context, SensorManager* sensorHub, IProfileEnvironment* environment,
                           IModalScreenHost* host, IBluetoothAdapter* bluetooth)
    : AConfigProfile(sensorHub, environment, L"Ext. GPS/GNSS\n(using Bluetooth\u00ae)",
                     L"You can use an external Bluetooth\u00ae GPS/GNSS receiver, provided your tablet/smartphone does "
                     L"support Bluetooth\u00ae.\nYou can also choose to use the internal sensors (gyroscope, "
                     L"accelerometer, magnetometer) (if available) in combination with the external receiver to get "
                     L"an attitude indication.",
                     "media/extIcon.png"),
      context(context),
      host(host),
      bluetooth(bluetooth) {
  // Probed once here; handleSensors gets these flags at each later choice.
  environment->probeDeviceSensors(gyroscope, accelerometer, magnetometer, gnss);
}

bool ExtGPSConfig::OnConfigChosen(IniFile* ini) {
  const int choice = environment->chooseFromList(L"Please select your combination:",
                                                 {L"AHRS via tablet/phone gyroscope etc..", L"Ext. GPS/GNNS only", L"Cancel"});
  // Index 2 is Cancel; any other value also counts as no choice.
  if (choice != 0 && choice != 1) return false;
  // The receiver is external, so the device's own GNSS is not needed.
  if (choice == 0 && !handleSensors(environment, gyroscope, accelerometer, magnetometer, true)) return false;
  const std::string externalPath = context->getPath("data/extSensorConfig.ini");
  IniFile externalSettings(externalPath);
  const bool connected = pair(externalSettings);
  environment->showState(L"Please wait...");
  // Looked up before the sensor settings are touched: a negative index means the hub has no such
  // factory, and the old settings must survive that.
  const int factory = findSensorFactory(hub()->getSensorFactories(), FLIGHT_STATE_FACTORY);
  if (!connected || factory < 0) return false;
  if (!saveKeepingCopy(externalSettings, externalPath))
    reportError(context->getIrrlichtDevice(),
                L"Error: the paired device could not be stored in " + convertUtf8ToWString(externalPath) + L".");
  syncMaybe();
  // From here nothing returns false, so the old sensor settings are removed only when their
  // replacement follows at once.
  deleteAllSensorConfigs(ini);
  writeSingleSensor(ini, FLIGHT_STATE_FACTORY, factory);
  ini->set("S1", "configMode", choice == 0 ? "EXT_GNSS_AND_AHRS" : "EXT_GNSS_ONLY");
  setFlightStateIMUDefaultValues("S1", ini);
  applyDefaults(ini);
  return true;
}

bool ExtGPSConfig::pair(IniFile& externalSettings) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environmentGUI = device->getGUIEnvironment();
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/bluetooth.gui"), description);
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  gui::IGUIWindow* window = addWindowForRatio(
      environmentGUI, &description, core::rect<s32>(0, 0, static_cast<s32>(screen.Width), static_cast<s32>(screen.Height)),
      true, nullptr, -1);
  // An Irrlicht window removes itself when its close button is clicked, which would leave the
  // pointer dangling for remove() at the end.
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(false);
  bool connected = false;
  {
    // The block ends the lives of layout, pairing and dialog before window->remove(), because they
    // refer to elements inside the window.
    const core::rect<s32> inside(0, 0, window->getRelativePosition().getWidth(),
                                 window->getRelativePosition().getHeight());
    GUI layout(environmentGUI, &description, inside, window, true);
    auto* list = static_cast<gui::IGUIListBox*>(layout.getElement("lbtList"));
    list->setItemHeight(context->getRecommendedButtonHeight());
    BluetoothPairing pairing(bluetooth, environment, list);
    pairing.initFromExtConfig(externalSettings);
    PairingDialogScreen dialog(layout, pairing, environment, environmentGUI);
    runModal(hostedModalLoop(context, host, context->skin ? context->skin->getColor("bg") : video::SColor(255, 0, 0, 0)),
             dialog);
    connected = dialog.connected;
    // The selection must still be valid to be stored; if not, the pairing counts as failed and
    // OnConfigChosen leaves the sensor settings alone.
    if (connected && !pairing.storeExtConfig(externalSettings)) connected = false;
  }
  window->remove();
  return connected;
}

