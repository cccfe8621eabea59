#ifndef VANTREL_PANELSUPPORT_H
#define VANTREL_PANELSUPPORT_H

// What several panels and their factories do alike.

#include "LazyTexture.h"
#include "Skin.h"

#include <SColor.h>
#include <rect.h>

#include <string>

class Context;
class IniFile;
namespace irr {
namespace gui {
class IGUIFont;
}
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// A texture of the program's media, through the driver's cache (which owns it); null when it
// cannot be loaded.
irr::video::ITexture* loadPanelTexture(Context* context, const char* file);
// The same texture, loaded when it is first drawn.
LazyTexture lazyPanelTexture(Context* context, const char* file);

// The default font of the engine GUI's skin; null without one.
irr::gui::IGUIFont* skinFontOf(Context* context);

// The whole screen as a viewport, which the panels set again after drawing into their own.
void setScreenViewport(irr::video::IVideoDriver* driver);

// The skin's mode; Dark while there is no skin.
Skin::Mode skinModeOf(Context* context);

// The set-up of a panel kind without options: no dialog; the section gets an empty sensor list.
void writeSetupWithoutOptions(IniFile* ini, const std::string& section);

// A text centred in the rectangle: a scalable font shrinks a text that would not fit, other fonts
// clip it.
void drawFittingText(irr::gui::IGUIFont* font, const wchar_t* text, const irr::core::rect<int>& rect,
                     irr::video::SColor colour);

// A colour from the keys key + ".A", ".R", ".G" and ".B" of the section, each read as a decimal
// integer of which the low 8 bits count (a missing or non-numeric key gives 0).
irr::video::SColor readColour(IniFile* ini, const std::string& section, const std::string& key);
// The same without ".A": opaque.
irr::video::SColor readOpaqueColour(IniFile* ini, const std::string& section, const std::string& key);

// A factory's preview picture stretched over the rectangle; nothing when there is no picture.
void drawPreviewPicture(Context* context, irr::video::ITexture* picture, const irr::core::rect<int>& rect);

#endif
