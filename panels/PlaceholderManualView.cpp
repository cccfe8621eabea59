/*
 * Draws the name of the requested help page where the page would be shown.
 */
#include "PlaceholderManualView.h"

#include "stringUtils.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>

#include <utility>

PlaceholderManualView::PlaceholderManualView(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                                             const irr::core::rect<irr::s32>& rect, std::string file)
    : IManualView(environment, parent, -1, rect), page(std::move(file)) {}

void PlaceholderManualView::draw() {
  if (!IsVisible) return;
  irr::gui::IGUIFont* font = Environment->getSkin()->getFont();
  // The two true flags centre the text across and down, and the clipping rectangle cuts off what
  // lies outside the visible part.
  if (font) font->draw(convertStringToWString("Help page: " + page).c_str(), AbsoluteRect, textColour, true, true, &AbsoluteClippingRect);
  IGUIElement::draw();
}
