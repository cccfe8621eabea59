#pragma once

#include <IEventReceiver.h>

// A pointer event as the window system delivers it: no modifier keys, the left button held or not.
inline irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x, irr::s32 y, bool leftHeld,
                              irr::f32 wheel = 0.0f) {
  irr::SEvent event;
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = kind;
  event.MouseInput.X = x;
  event.MouseInput.Y = y;
  event.MouseInput.Wheel = wheel;
  event.MouseInput.Shift = false;
  event.MouseInput.Control = false;
  event.MouseInput.ButtonStates = leftHeld ? irr::EMBSM_LEFT : 0;
  return event;
}

// A GUI event of the kind from the element, as the engine's elements send them.
inline irr::SEvent guiEvent(irr::gui::EGUI_EVENT_TYPE type, irr::gui::IGUIElement* caller) {
  irr::SEvent event{};
  event.EventType = irr::EET_GUI_EVENT;
  event.GUIEvent.EventType = type;
  event.GUIEvent.Caller = caller;
  return event;
}
