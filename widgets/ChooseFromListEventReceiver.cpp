/*
 * Compares the caller of a click with the current buttons by address; its position becomes the
 * result, and clicks from other elements change nothing.
 */
#include "ChooseFromListEventReceiver.h"

#include "FrameGate.h"

#include <IGUIButton.h>

#include <algorithm>

using namespace irr;

bool ChooseFromListEventReceiver::OnEvent(const SEvent& event) {
  FrameGate::requestRedrawFor(event);
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return false;
  const auto it = std::find(buttons.begin(), buttons.end(), event.GUIEvent.Caller);
  if (it == buttons.end()) return false;
  result = static_cast<int>(it - buttons.begin());
  running = false;
  return false;
}
