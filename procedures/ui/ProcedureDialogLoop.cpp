#include "ProcedureDialogLoop.h"

#include "Context.h"
#include "EventReceiver.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "IPageFrame.h"
#include "InputSystem.h"
#include "LambdaModalContent.h"
#include "Skin.h"
#include "runModal.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const video::SColor BACKGROUND(255, 128, 128, 128);

bool holdsFocus(gui::IGUIEnvironment* environment, gui::IGUIWindow* window) {
  gui::IGUIElement* focus = environment->getFocus();
  return focus && (focus == window || window->isMyChild(focus));
}

}  // namespace

int ProcedureDialogLoop::run(gui::IGUIWindow* window, const core::rect<int>& screen, gui::IGUIButton* back,
                             const std::function<int(const SEvent::SGUIEvent&)>& onGUIEvent, int closed,
                             const std::function<void()>& drawOverGUI,
                             const std::function<Rebuilt(gui::IGUIElement*)>& rebuild) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  EventReceiver* receiver = context->getEventReceiver();
  gui::IGUIButton* formerBack = receiver ? receiver->getBackButton() : nullptr;
  Rebuilt shown{window, screen, back};
  // keepFocus: a rebuilt dialog may have given one of its elements the focus (the name box the
  // pilot was typing into). A dialog just opened takes it itself, as it always did (an edit box
  // with the focus brings up the on-screen keyboard over the dialog), unless it names the box the
  // pilot types into first.
  const auto show = [this, device, receiver, &shown](bool keepFocus) {
    if (receiver) receiver->setBackButton(shown.back);
    shown.window->setVisible(true);
    gui::IGUIEnvironment* environment = device->getGUIEnvironment();
    if (keepFocus && holdsFocus(environment, shown.window)) return;
    if (!keepFocus && openingFocus)
      openingFocus();
    else
      environment->setFocus(shown.window);
  };
  show(false);

  int answer = GO_ON;
  bool changed = false;
  LambdaModalContent dialog;
  dialog.onEvent = [this, &answer, &onGUIEvent](const SEvent& event) {
    if (pages && !panelsBehind) pages->processEvent(event);
    if (event.EventType == EET_GUI_EVENT) answer = onGUIEvent(event.GUIEvent);
  };
  dialog.onUpdate = [this, &shown] {
    shown.window->setRelativePosition(shown.screen);
  };
  dialog.done = [&answer, &changed] { return answer != GO_ON || changed; };
  // A dialog that cannot be built anew is laid out for the screen it was built on: a change of it
  // closes the dialog. One that can is held only by a set-up that must not be rebuilt under it.
  gui::IGUIElement* focusWhilePending = nullptr;
  dialog.onChange = [this, device, &changed, &shown, &rebuild, &show, &focusWhilePending](bool applied) {
    gui::IGUIEnvironment* environment = device->getGUIEnvironment();
    if (!rebuild) {
      changed = true;
    } else if (!applied) {
      changed = context->isResizeLocked();
      // Only an element of the dialog: the window lives until the rebuild, so the pointer holds.
      focusWhilePending = holdsFocus(environment, shown.window) ? environment->getFocus() : nullptr;
    } else {
      shown = rebuild(focusWhilePending);
      focusWhilePending = nullptr;
      changed = !shown.window;
      if (!changed) show(true);
    }
  };
  dialog.onDraw = [this, &drawOverGUI] { drawFrame(drawOverGUI); };
  const bool skinBehind = panelsBehind && context->skin;
  runModal(modalLoopOf(context, skinBehind ? context->skin->getBackgroundColor() : BACKGROUND), dialog);
  const int result = answer != GO_ON ? answer : closed;
  if (shown.window) hide(shown.window);
  if (receiver) receiver->setBackButton(formerBack);
  return result;
}

void ProcedureDialogLoop::hide(gui::IGUIWindow* window) {
  window->setVisible(false);
  // A hidden dialog keeps no focus: with it the panels below would take no press.
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  if (holdsFocus(environment, window)) environment->setFocus(nullptr);
}

void ProcedureDialogLoop::drawFrame(const std::function<void()>& drawOverGUI) {
  if (pages && panelsBehind) pages->Render();
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  if (drawOverGUI) drawOverGUI();
  if (pages) pages->RenderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
}

void ProcedureDialogLoop::showHelp(const std::string& page) {
  if (!forms || !forms->getManualView()) return;
  forms->getManualView()->gotoFile(page);
  forms->setManualVisible();
  forms->blockForManualExit();
}
