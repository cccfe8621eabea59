#include "ProcedureDialogLoop.h"

#include "Context.h"
#include "EventReceiver.h"
#include "FrameGate.h"
#include "IEventHub.h"
#include "IManualView.h"
#include "IProcedureManager.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "PanelManager.h"
#include "SensorManager.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const video::SColor BACKGROUND(255, 128, 128, 128);

}  // namespace

int ProcedureDialogLoop::run(gui::IGUIWindow* window, const core::rect<int>& screen, gui::IGUIButton* back,
                             const std::function<int(const SEvent::SGUIEvent&)>& onGUIEvent, int closed,
                             const std::function<void()>& drawOverGUI) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  EventReceiver* receiver = context->getEventReceiver();
  gui::IGUIButton* formerBack = receiver ? receiver->getBackButton() : nullptr;
  if (receiver) receiver->setBackButton(back);
  window->setVisible(true);
  device->getGUIEnvironment()->setFocus(window);

  int result = closed;
  FrameGate frames(device);
  while (device->run()) {
    window->setRelativePosition(screen);
    int answer = GO_ON;
    IEventHub* events = context->eventHub;
    while (answer == GO_ON && events && events->isEventAvailable()) {
      const SEvent event = events->popEvent();
      if (panels) panels->processEvent(event);
      if (event.EventType == EET_GUI_EVENT) answer = onGUIEvent(event.GUIEvent);
    }
    if (answer != GO_ON) {
      result = answer;
      break;
    }
    if (sensors) sensors->Update();
    // The flight plan keeps flying (and the tunnel worker its hand-overs) under the dialog.
    if (IProcedureManager* plan = panels ? panels->getProcedureManager() : nullptr) plan->Update(false);
    // The dialog is laid out for the screen it was built on: a change of it closes the dialog.
    if (context->yieldAndUpdate() != Context::NO_SCREEN_CHANGE) break;
    if (frames.shallDraw()) drawFrame(drawOverGUI);
  }
  window->setVisible(false);
  // A hidden dialog keeps no focus: with it the panels below would take no press.
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  gui::IGUIElement* focus = environment->getFocus();
  if (focus && (focus == window || window->isMyChild(focus))) environment->setFocus(nullptr);
  if (receiver) receiver->setBackButton(formerBack);
  return result;
}

void ProcedureDialogLoop::drawFrame(const std::function<void()>& drawOverGUI) {
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  irrcompat::beginScene(driver, BACKGROUND);
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  if (drawOverGUI) drawOverGUI();
  if (panels) panels->RenderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
  driver->endScene();
}

void ProcedureDialogLoop::showHelp(const std::string& page) {
  if (!panels || !panels->manualView) return;
  panels->manualView->gotoFile(page);
  panels->setManualVisible();
  panels->blockForManualExit();
}
