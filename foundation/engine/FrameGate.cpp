#include "FrameGate.h"

#include "diagnostics.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IEventReceiver.h>
#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A machine too slow for its screen, on purpose: VANTREL_FRAME_DELAY_MS holds each frame that a
// loop draws back by that many milliseconds (at most 10 s), so that the input of a user who does
// not wait for the screen arrives while a frame is still being drawn, as on a slow machine. The
// program test runs the suite so, to find what waits for a time instead of for the screen; unset
// (or 0) in every ordinary run.
uint32_t frameDelayMs() {
  static const uint32_t delay = [] {
    const char* text = std::getenv("VANTREL_FRAME_DELAY_MS");
    if (!text || !*text) return 0u;
    char* end = nullptr;
    const unsigned long asked = std::strtoul(text, &end, 10);
    if (*end != '\0' || asked > 10000) {
      diag("VANTREL_FRAME_DELAY_MS=%s is no delay of 0 to 10000 ms: frames are not held back\n", text);
      return 0u;
    }
    if (asked > 0) diag("Each frame drawn is held back by %lu ms (VANTREL_FRAME_DELAY_MS)\n", asked);
    return static_cast<uint32_t>(asked);
  }();
  return delay;
}

}  // namespace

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
  if (const uint32_t delay = frameDelayMs()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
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
