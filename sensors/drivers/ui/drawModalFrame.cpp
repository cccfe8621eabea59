/*
 * Draws one complete dialog frame, from clearing the screen to presenting it.
 */
#include "drawModalFrame.h"

#include "IModalScreenHost.h"
#include "IPanelNotices.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

void drawModalFrame(irr::IrrlichtDevice* device, IPanelNotices* panels, IModalScreenHost* screenHost) {
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // Clears the colour and depth buffers, so nothing of the previous frame shows through.
  driver->beginScene(true, true, irr::video::SColor(0xFF808080));
  device->getGUIEnvironment()->drawAll();
  if (panels) panels->renderAfterGUI();
  if (screenHost) screenHost->renderInput();
  driver->endScene();
}
