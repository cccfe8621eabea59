/*
 * Decides whether a finished layout can be reused: the canvas lays the page out again once this
 * comparison finds a difference.
 */
#include "HelpStyle.h"

#include <cmath>

bool HelpStyle::operator==(const HelpStyle& other) const {
  return font == other.font && std::fabs(scale - other.scale) < 0.01f && textColor == other.textColor &&
         backgroundColor == other.backgroundColor && hoverColor == other.hoverColor &&
         pressedColor == other.pressedColor && drawBackground == other.drawBackground &&
         drawFrame == other.drawFrame && centered == other.centered;
}
