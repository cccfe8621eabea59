/*
 * Gives the download manager's screens a shared modal loop, redraw request and frame, where a
 * frame is either one state text or the GUI with its overlays.
 */
#include "modalUpdateFrame.h"

#include "Context.h"
#include "EventReceiver.h"
#include "IPageFrame.h"
#include "InputSystem.h"
#include "UpdateManager.h"
#include "guiUtilities.h"
#include "redrawRequest.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

namespace {

// Null means that the normal frame is drawn. Clearing offerWaitText silences only the offer's
// text; the wait for descriptions still replaces the GUI.
const wchar_t* stateTextOf(int serviceState, bool offerWaitText) {
  if (serviceState == UpdateManager::WAITING_FOR_OFFER && offerWaitText) return L"Checking for updates. Please wait...";
  if (serviceState == UpdateManager::WAITING_FOR_DESCRIPTIONS)
    return L"Downloading meta data of packages. Please wait...";
  return nullptr;
}

}  // namespace

ModalLoop modalUpdateLoop(Context* context) {
  ModalLoop loop = modalLoopOf(context, irr::video::SColor(0xff, 0x80, 0x80, 0x80));
  loop.events = context->getEventReceiver();
  return loop;
}

void stepUnderUpdateScreen(Context* context) {
  if (context->getIrrlichtDevice()->isWindowActive()) requestRedraw();
}

void drawModalUpdateFrame(Context* context, UpdateManager& manager, const ModalUpdateFrameOptions& options) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  if (const wchar_t* state = stateTextOf(manager.getServiceState(), options.offerWaitText))
    return drawStateText(device, state);
  // The order is the stacking: pages cover the GUI, and the input overlay covers both.
  device->getGUIEnvironment()->drawAll();
  if (options.pages) options.pages->RenderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
}
