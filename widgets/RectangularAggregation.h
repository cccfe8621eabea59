#ifndef VANTREL_RECTANGULARAGGREGATION_H
#define VANTREL_RECTANGULARAGGREGATION_H

#include "AggregateSkinExtension.h"

// A pane that is a thin outline: one pixel in 0xff40465b around the visible part of the
// rectangle.
class RectangularAggregation : public AggregateSkinExtension {
 public:
  explicit RectangularAggregation(IExtendableSkin* skin);

  void drawSunkenPane(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                      const irr::core::rect<irr::s32>* clip) override;
};

#endif
