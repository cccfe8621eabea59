/*
 * Draws a dialog's layers back to front; later calls cover earlier ones, and the caller ends the
 * scene.
 */
#include "drawModalLayers.h"

#include "IModalScreenHost.h"
#include "IPanelNotices.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

void drawModalLayers(irr::IrrlichtDevice* device, IPanelNotices* panels, IModalScreenHost* screenHost) {
  device->getGUIEnvironment()->drawAll();
  if (panels) panels->renderAfterGUI();
  if (screenHost) screenHost->renderInput();
}
