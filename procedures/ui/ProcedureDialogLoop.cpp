#include "ProcedureDialogLoop.h"

#include "Context.h"
#include "EventReceiver.h"
#include "IManualView.h"
#include "IProcedureManager.h"
#include "InputSystem.h"
#include "LambdaModalContent.h"
#include "PanelManager.h"
#include "SensorManager.h"
#include "runModal.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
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

  int answer = GO_ON;
  bool changed = false;
  LambdaModalContent dialog;
  dialog.onEvent = [this, &answer, &onGUIEvent](const SEvent& event) {
    if (panels) panels->processEvent(event);
    if (event.EventType == EET_GUI_EVENT) answer = onGUIEvent(event.GUIEvent);
  };
  dialog.onUpdate = [this, window, &screen] {
    window->setRelativePosition(screen);
    if (sensors) sensors->Update();
    // The flight plan keeps flying (and the tunnel worker its hand-overs) under the dialog.
    if (plan) plan->Update(false);
  };
  dialog.done = [&answer, &changed] { return answer != GO_ON || changed; };
  // The dialog is laid out for the screen it was built on: a change of it closes the dialog.
  dialog.onChange = [&changed](bool) { changed = true; };
  dialog.onDraw = [this, &drawOverGUI] { drawFrame(drawOverGUI); };
  runModal(modalLoopOf(context, BACKGROUND), dialog);
  const int result = answer != GO_ON ? answer : closed;
  window->setVisible(false);
  // A hidden dialog keeps no focus: with it the panels below would take no press.
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  gui::IGUIElement* focus = environment->getFocus();
  if (focus && (focus == window || window->isMyChild(focus))) environment->setFocus(nullptr);
  if (receiver) receiver->setBackButton(formerBack);
  return result;
}

void ProcedureDialogLoop::drawFrame(const std::function<void()>& drawOverGUI) {
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  if (drawOverGUI) drawOverGUI();
  if (panels) panels->RenderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
}

void ProcedureDialogLoop::showHelp(const std::string& page) {
  if (!panels || !panels->manualView) return;
  panels->manualView->gotoFile(page);
  panels->setManualVisible();
  panels->blockForManualExit();
}
