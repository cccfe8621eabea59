#include "FrameGate.h"

#include "redrawRequest.h"
#include "timing.h"

#include <IEventReceiver.h>
#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

bool FrameGate::WindowState::operator==(const WindowState& other) const {
  return size == other.size && active == other.active && focused == other.focused && minimized == other.minimized;
}

FrameGate::FrameGate(irr::IrrlichtDevice* device) : device(device) {}

FrameGate::~FrameGate() { requestRedraw(); }

void FrameGate::requestRedrawFor(const irr::SEvent& event) {
  if (event.EventType != irr::EET_LOG_TEXT_EVENT) requestRedraw();
}

bool FrameGate::shallDraw() {
  const bool requested = takeRedrawRequest();
  const WindowState window = currentWindow();
  const uint64_t now = getMilliSecs();
  if (drawnOnce && !requested && window == drawnWindow && !caretDue(now)) return false;
  drawnOnce = true;
  drawnWindow = window;
  lastDrawMs = now;
  // A loop asleep for want of anything to do wakes for the caret's next phase.
  if (editBoxFocused()) requestRedrawAt(now + caretFrameMs);
  return true;
}

FrameGate::WindowState FrameGate::currentWindow() const {
  WindowState state;
  if (!device) return state;
  state.size = device->getVideoDriver()->getScreenSize();
  state.active = device->isWindowActive();
  state.focused = device->isWindowFocused();
  state.minimized = device->isWindowMinimized();
  return state;
}

bool FrameGate::caretDue(uint64_t nowMs) const { return nowMs - lastDrawMs >= caretFrameMs && editBoxFocused(); }

bool FrameGate::editBoxFocused() const {
  if (!device) return false;
  const irr::gui::IGUIElement* focus = device->getGUIEnvironment()->getFocus();
  return focus && focus->getType() == irr::gui::EGUIET_EDIT_BOX;
}
