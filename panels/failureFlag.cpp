/*
 * Draws the cross first, then the box and last the name, so that the box covers the middle of the
 * cross and the text lies on top. A null drawer leaves out just the cross; the driver is used
 * without a test and must be valid.
 */
#include "failureFlag.h"

#include "Drawer2D.h"
#include "FlexibleFont.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>

namespace {

const irr::video::SColor flagRed(255, 230, 20, 20);
const irr::video::SColor flagText(255, 255, 255, 255);

void drawStroke(Drawer2D* drawer, float x0, float y0, float x1, float y1, float width) {
  // Kept between flags (main thread only), so that a flag shown every frame allocates nothing.
  static Points2D stroke;
  // Without this reset the points of the previous stroke would be drawn again along with the new
  // ones.
  stroke.set_used(0);
  stroke.push_back(irr::core::vector2d<float>(x0, y0));
  stroke.push_back(irr::core::vector2d<float>(x1, y1));
  drawer->drawPolygon(stroke, flagRed, width, 0.01f, nullptr, false);
}

}  // namespace

void drawFailureFlag(irr::video::IVideoDriver* driver, Drawer2D* drawer, irr::gui::IGUIFont* font,
                     const irr::core::rect<int>& square, const wchar_t* name) {
  const float side = static_cast<float>(square.getWidth());
  // One inset, taken from the width, serves both axes: a 100 pixel square at 0 has its cross from
  // 22 to 78.
  const float inset = side * 0.22f;
  const float x0 = static_cast<float>(square.UpperLeftCorner.X) + inset;
  const float y0 = static_cast<float>(square.UpperLeftCorner.Y) + inset;
  const float x1 = static_cast<float>(square.LowerRightCorner.X) - inset;
  const float y1 = static_cast<float>(square.LowerRightCorner.Y) - inset;
  // The added pixel keeps the strokes from vanishing on a tiny square; a side of 300 gives 11.
  const float width = side / 30.0f + 1.0f;
  if (drawer) {
    drawStroke(drawer, x0, y0, x1, y1, width);
    drawStroke(drawer, x0, y1, x1, y0, width);
  }
  const irr::core::vector2d<int> centre = square.getCenter();
  // A square of 300 gets a box of 120 by 52.
  const int halfWidth = square.getWidth() / 5;
  const int halfHeight = square.getHeight() / 12 + 1;
  const irr::core::rect<int> box(centre.X - halfWidth, centre.Y - halfHeight, centre.X + halfWidth,
                                 centre.Y + halfHeight);
  driver->draw2DRectangle(flagRed, box);
  // On a small instrument the name shrinks to its box rather than being cut.
  if (font) drawFittedText(font, name, box, flagText, true, true);
}
