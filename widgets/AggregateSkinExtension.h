#ifndef VANTREL_AGGREGATESKINEXTENSION_H
#define VANTREL_AGGREGATESKINEXTENSION_H

#include "IAggregatableSkinExtension.h"

#include <SColor.h>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The pane behind an aggregate container: an optional fill colour, and optionally a sunken
// frame drawn from a nine-patch texture, whose border reaches one corner size beyond the
// rectangle (or the skin's own sunken pane without a texture).
class AggregateSkinExtension : public IAggregatableSkinExtension {
 public:
  // fill is copied when given.
  AggregateSkinExtension(IExtendableSkin* skin, bool highlight, bool sunkenPane, irr::video::ITexture* texture,
                         const irr::video::SColor* fill, bool pressedHighlight);

  virtual void drawSunkenPane(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                              const irr::core::rect<irr::s32>* clip);

 protected:
  bool sunkenPane;
  irr::video::ITexture* texture;
  bool hasFill;
  irr::video::SColor fill;
  // Fixed when the extension is made: 0.005 of the square root of the screen area.
  irr::f32 cornerSize;
};

#endif
