/*
 * Paints the highlights of aggregatable elements as rectangles in two of the skin's colours, each
 * switched on by its own constructor flag.
 */
#include "IAggregatableSkinExtension.h"

#include "IExtendableSkin.h"

using namespace irr;

const std::string aggregatableSkinExtensionName = "AggregatableSkin";

// The skin is kept as a plain pointer without a grab, so it must be alive whenever a highlight is
// drawn.
IAggregatableSkinExtension::IAggregatableSkinExtension(IExtendableSkin* extendableSkin, bool drawsHighlight,
                                                       bool drawsPressedHighlight)
    : skin(extendableSkin), highlight(drawsHighlight), pressedHighlight(drawsPressedHighlight) {}

const std::string& IAggregatableSkinExtension::getName() { return aggregatableSkinExtensionName; }

void IAggregatableSkinExtension::drawHighlight(gui::IGUIElement* element, const core::rect<s32>& rect,
                                               const core::rect<s32>* clip) {
  if (highlight) skin->draw2DRectangle(element, skin->getColor(gui::EGDC_HIGH_LIGHT), rect, clip);
}

void IAggregatableSkinExtension::drawPressedHighlight(gui::IGUIElement* element, const core::rect<s32>& rect,
                                                      const core::rect<s32>* clip) {
  // With the flag off a pressed element gets no highlight at all.
  if (pressedHighlight) skin->draw2DRectangle(element, skin->getColor(gui::EGDC_ICON_HIGH_LIGHT), rect, clip);
}
