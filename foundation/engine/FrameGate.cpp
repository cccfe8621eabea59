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

FrameGate::Frame FrameGate::nextFrame() {
  const RedrawTaken requested = takeRedraw();
  const WindowState window = currentWindow();
  const uint64_t now = getMilliSecs();
  Frame frame;
  const bool unchanged = drawnOnce && window == drawnWindow && !caretDue(now);
  if (unchanged && !requested.any()) return frame;
  frame.draw = true;
  frame.whole = !unchanged || requested.whole;
  if (!frame.whole) {
    const ScreenRegion& r = requested.region;
    frame.region = irr::core::recti(r.left, r.top, r.right, r.bottom);
    frame.region.clipAgainst(
        irr::core::recti(0, 0, static_cast<irr::s32>(window.size.Width), static_cast<irr::s32>(window.size.Height)));
    // A region wholly outside the window shows nothing.
    if (!frame.region.isValid() || frame.region.getArea() == 0) return Frame{};
    return frame;
  }
  drawnOnce = true;
  drawnWindow = window;
  lastDrawMs = now;
  // A loop asleep for want of anything to do wakes for the caret's next phase.
  if (editBoxFocused()) requestRedrawAt(now + caretFrameMs);
  return frame;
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
