/*
 * Any left release, wherever it lands, sets backPressed and is consumed with false; other events
 * pass on with true.
 */
#include "PlaceholderDetailsPanel.h"

#include "PlaceholderPanel.h"

void PlaceholderDetailsPanel::render(irr::core::rect<int> rect) { PlaceholderPanel::drawFrame(device, rect, getName()); }

bool PlaceholderDetailsPanel::processEvent(irr::SEvent event) {
  if (event.EventType != irr::EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != irr::EMIE_LMOUSE_LEFT_UP) return true;
  backPressed = true;
  return false;
}
