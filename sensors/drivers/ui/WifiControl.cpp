/*
 * Opens the network dialog and tells the user to change the Wi-Fi settings by hand; without an
 * engine device both do nothing.
 */
#include "WifiControl.h"

#include "CMBox.h"
#include "Context.h"
#include "HotspotSettings.h"
#include "WifiSetupDialog.h"

#include <IrrlichtDevice.h>

WifiControl::WifiControl(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels)
    : context(context), screenHost(screenHost), panels(panels) {}

void WifiControl::gotoWifiSettings() {
  if (context->getIrrlichtDevice() == nullptr) return;
  new CMBox(context->getIrrlichtDevice(), L"Not supported on your operating system.\nPlease go to wifi settings manually.",
            0.75f, 0.75f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
}

WifiControl::SetupResult WifiControl::setup() {
  if (context->getIrrlichtDevice() == nullptr) return CANCELLED;
  // Declared before the dialog, which keeps a pointer to it, so it is destroyed after the dialog.
  HotspotSettings settings(context->getPath("data/hotspot.ini"));
  WifiSetupDialog dialog(context, screenHost, panels, this, &settings);
  return dialog.run();
}
