/*
 * Forwards the calls of modal pages to the application context, and to the tracking callback if
 * one is set. The event receiver and the input system may be null, in which case the calls meant
 * for them do nothing.
 */
#include "ContextScreenHost.h"

#include "Context.h"
#include "EventReceiver.h"
#include "InputSystem.h"

IModalScreenHost::StepResult ContextScreenHost::yieldAndUpdate() {
  // The cast keeps the number, so the context's results must be numbered like StepResult.
  return static_cast<StepResult>(context->yieldAndUpdate());
}

void ContextScreenHost::grabResizeLock() { context->grabResizeLock(); }

void ContextScreenHost::dropResizeLock() { context->dropResizeLock(); }

void ContextScreenHost::setBackButton(irr::gui::IGUIButton* button) {
  if (context->eventReceiver) context->eventReceiver->setBackButton(button);
}

void ContextScreenHost::setMessageOverlayVisible(bool visible) {
  if (context->eventReceiver) context->eventReceiver->setMessageOverlayVisible(visible);
}

void ContextScreenHost::renderInput() {
  if (context->inputSystem) context->inputSystem->render();
}

bool ContextScreenHost::isPortrait() { return context->portrait; }

void ContextScreenHost::trackGUIElement(irr::gui::IGUIElement* element, const std::string& name) {
  if (screenTracking) screenTracking(element, name);
}
