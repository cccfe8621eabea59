/*
 * Helpers that reach textures, the GUI font and the skin mode through the Context, store or read
 * panel settings in an IniFile, and draw centred text and preview pictures. They keep no state of
 * their own; drawFittingText borrows the font's default scale and puts it back before it returns.
 */
#include "panelSupport.h"

#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "IniFile.h"
#include "iniSection.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

irr::video::ITexture* loadPanelTexture(Context* context, const char* file) {
  return context->getIrrlichtDevice()->getVideoDriver()->getTexture(context->getPath(file).c_str());
}

LazyTexture lazyPanelTexture(Context* context, const char* file) {
  return LazyTexture(context->getIrrlichtDevice()->getVideoDriver(), context->getPath(file).c_str());
}

irr::gui::IGUIFont* skinFontOf(Context* context) {
  irr::gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  return skin ? skin->getFont() : nullptr;
}

void setScreenViewport(irr::video::IVideoDriver* driver) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(irr::core::rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
}

Skin::Mode skinModeOf(Context* context) { return context->skin ? context->skin->getMode() : Skin::DARK; }

void writeSetupWithoutOptions(IniFile* ini, const std::string& section) {
  // The empty list is stored as one entry of -1, not as a count of 0.
  ini->set(section, "SensorCount", "1");
  ini->set(section, "Sensor0", "-1");
}

void drawPreviewPicture(Context* context, irr::video::ITexture* picture, const irr::core::rect<int>& rect) {
  Drawer2D* drawer = context->getDrawer();
  if (!picture || !drawer) return;
  drawer->draw(picture, rect.UpperLeftCorner, irr::core::dimension2d<int>(rect.getWidth(), rect.getHeight()), 0.0f,
               irr::core::vector2df(0.0f, 0.0f));
}

// The font must not be null, which skinFontOf can return, so callers check first.
void drawFittingText(irr::gui::IGUIFont* font, const wchar_t* text, const irr::core::rect<int>& rect,
                     irr::video::SColor colour) {
  auto* scalable = dynamic_cast<FlexibleFont*>(font);
  if (!scalable) {
    font->draw(text, rect, colour, true, true, &rect);
    return;
  }
  const irr::core::vector2df scale = scalable->getDefaultScale();
  // A negative width or height would wrap to a huge unsigned size, so it is raised to 0.
  const irr::core::dimension2du room(static_cast<irr::u32>(std::max(rect.getWidth(), 0)),
                                     static_cast<irr::u32>(std::max(rect.getHeight(), 0)));
  const float fitting = scalable->calculateOptimalScale(text, room);
  // The scale only ever goes down: with a default of 1.0, a fitting scale of 0.6 is used, while
  // one of 1.4 leaves 1.0 in place.
  if (fitting < scale.X) scalable->setDefaultScale(irr::core::vector2df(fitting, fitting));
  scalable->draw(text, rect, colour, true, true, &rect);
  // Without this, the next text drawn with the same font object would start from the shrunken
  // scale.
  scalable->setDefaultScale(scale);
}

irr::video::SColor readColour(IniFile* ini, const std::string& section, const std::string& key) {
  const auto component = [&](const char* suffix) {
    // The mask wraps and does not clamp: 256 gives 0, 300 gives 44 and -1 gives 255.
    return static_cast<irr::u32>(getFromIniSection(*ini, section, key + suffix, 0L)) & 255u;
  };
  return irr::video::SColor(component(".A"), component(".R"), component(".G"), component(".B"));
}

irr::video::SColor readOpaqueColour(IniFile* ini, const std::string& section, const std::string& key) {
  irr::video::SColor colour = readColour(ini, section, key);
  colour.setAlpha(255);
  return colour;
}
