/*
 * Draws a named outline in a given rectangle; the other placeholders share it through the static
 * drawFrame().
 */
#include "PlaceholderPanel.h"

#include "panelSupport.h"
#include "stringUtils.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <utility>

// shownName is built from the member because the parameter has been moved from by then, so name
// must stay declared before shownName.
PlaceholderPanel::PlaceholderPanel(irr::IrrlichtDevice* device, std::string name)
    : device(device), name(std::move(name)), shownName(convertStringToWString(this->name)) {}

void PlaceholderPanel::drawFrame(irr::IrrlichtDevice* device, const irr::core::rect<int>& rect, const wchar_t* name) {
  irr::gui::IGUISkin* skin = device->getGUIEnvironment()->getSkin();
  const irr::video::SColor colour = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
  device->getVideoDriver()->draw2DRectangleOutline(rect, colour);
  if (irr::gui::IGUIFont* font = skin->getFont()) drawFittingText(font, name, rect, colour);
}
