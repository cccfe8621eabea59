#ifndef VANTREL_RECTANGULARAGGREGATION_H
#define VANTREL_RECTANGULARAGGREGATION_H

#include "AggregateSkinExtension.h"

// A sunken pane that is a plain filled rectangle.
class RectangularAggregation : public AggregateSkinExtension {
 public:
  explicit RectangularAggregation(IExtendableSkin* skin);

  void drawSunkenPane(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                      const irr::core::rect<irr::s32>* clip) override;
};

#endif
