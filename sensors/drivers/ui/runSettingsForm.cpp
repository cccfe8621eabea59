#include "runSettingsForm.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "FrameGate.h"
#include "IEventHub.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "SensorManager.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

bool runSettingsForm(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, CommonIniEditor& form,
                     SensorManager* pollHub) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  FrameGate frames(device);
  while (form.isVisible() && device->run()) {
    if (pollHub) pollHub->Update();
    while (context->eventHub && context->eventHub->isEventAvailable()) {
      const irr::SEvent event = context->eventHub->popEvent();
      if (panels) panels->processEvent(event);
      form.processEvent(event);
    }
    if (screenHost && screenHost->yieldAndUpdate() != IModalScreenHost::NOTHING_PENDING) form.cancelEdit();
    if (!frames.shallDraw()) continue;
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(0xFF7F7F7F));
    device->getGUIEnvironment()->drawAll();
    if (pollHub && panels) panels->renderAfterGUI();
    if (screenHost) screenHost->renderInput();
    driver->endScene();
  }
  return form.lastSuccess();
}
