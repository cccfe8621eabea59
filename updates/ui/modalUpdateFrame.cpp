#include "modalUpdateFrame.h"

#include "Context.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "PanelManager.h"
#include "SensorManager.h"
#include "UpdateManager.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

const wchar_t* stateTextOf(int serviceState, bool offerWaitText) {
  if (serviceState == UpdateManager::WAITING_FOR_OFFER && offerWaitText) return L"Checking for updates. Please wait...";
  if (serviceState == UpdateManager::WAITING_FOR_DESCRIPTIONS)
    return L"Downloading meta data of packages. Please wait...";
  return nullptr;
}

}  // namespace

int runModalUpdateFrame(Context* context, UpdateManager& manager, const ModalUpdateFrameOptions& options) {
  if (context->sensorManager) context->sensorManager->Update();
  const int step = context->yieldAndUpdate();
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  if (device->isWindowActive()) {
    irrcompat::beginScene(driver, irr::video::SColor(0xff, 0x80, 0x80, 0x80));
    if (const wchar_t* state = stateTextOf(manager.getServiceState(), options.offerWaitText)) {
      const irr::core::dimension2du screen = driver->getScreenSize();
      device->getGUIEnvironment()->getSkin()->getFont()->draw(
          state, irr::core::rect<irr::s32>(0, 0, static_cast<irr::s32>(screen.Width), static_cast<irr::s32>(screen.Height)),
          irr::video::SColor(0xff, 0xff, 0xff, 0xff), true, true);
    } else {
      device->getGUIEnvironment()->drawAll();
      if (options.panels && context->panelManager) context->panelManager->RenderAfterGUI();
      if (context->inputSystem) context->inputSystem->render();
    }
    driver->endScene();
  }
  manager.Update();
  return step;
}
