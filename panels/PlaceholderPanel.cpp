#include "PlaceholderPanel.h"

#include "FlexibleFont.h"
#include "stringUtils.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <utility>

PlaceholderPanel::PlaceholderPanel(irr::IrrlichtDevice* device, std::string name) : device(device), name(std::move(name)) {}

namespace {

// A scalable font shrinks a name that would not fit; other fonts clip it.
void drawName(irr::gui::IGUIFont* font, const std::wstring& name, const irr::core::rect<int>& rect,
              irr::video::SColor colour) {
  auto* scalable = dynamic_cast<FlexibleFont*>(font);
  if (!scalable) {
    font->draw(name.c_str(), rect, colour, true, true, &rect);
    return;
  }
  const irr::core::vector2df scale = scalable->getDefaultScale();
  const irr::core::dimension2du room(static_cast<irr::u32>(std::max(rect.getWidth(), 0)),
                                     static_cast<irr::u32>(std::max(rect.getHeight(), 0)));
  const float fitting = scalable->calculateOptimalScale(name.c_str(), room);
  if (fitting < scale.X) scalable->setDefaultScale(irr::core::vector2df(fitting, fitting));
  scalable->draw(name.c_str(), rect, colour, true, true, &rect);
  scalable->setDefaultScale(scale);
}

}  // namespace

void PlaceholderPanel::drawFrame(irr::IrrlichtDevice* device, const irr::core::rect<int>& rect, const std::string& name) {
  irr::gui::IGUISkin* skin = device->getGUIEnvironment()->getSkin();
  const irr::video::SColor colour = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
  device->getVideoDriver()->draw2DRectangleOutline(rect, colour);
  if (irr::gui::IGUIFont* font = skin->getFont()) drawName(font, convertStringToWString(name), rect, colour);
}
