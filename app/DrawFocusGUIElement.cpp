/*
 * Each draw looks up the focused element afresh, outlines its rectangle and asks for another frame
 * as long as the colour is still fading. The frame is switched on from outside, but draw switches
 * it off itself once there is no acceptable focus, and it then stays off until setShown is called
 * again.
 */
#include "DrawFocusGUIElement.h"

#include "Context.h"
#include "Drawer2D.h"
#include "ScreenSizes.h"
#include "focusNavigation.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

f32 frameWidth(Context* context) {
  const core::dimension2du screen = context->device->getVideoDriver()->getScreenSize();
  return static_cast<f32>(ScreenSizes::unitOf(screen.Width, screen.Height) * 0.0025);
}

}  // namespace

DrawFocusGUIElement::DrawFocusGUIElement(Context* owner)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, owner->device->getGUIEnvironment(),
                       owner->device->getGUIEnvironment()->getRootGUIElement(), -1, core::rect<s32>(0, 0, 1, 1)),
      context(owner),
      lineWidth(frameWidth(owner)) {}

u32 DrawFocusGUIElement::alphaAfter(double secondsSinceMove) {
  // Alpha falls by 128 a second: 191 after half a second, and after one second 127, which the
  // lower bound raises to 128. A negative time counts as 0, which keeps the value from exceeding
  // 255.
  const double faded = 255.0 - std::round(128.0 * std::max(0.0, secondsSinceMove));
  return static_cast<u32>(std::max(static_cast<double>(restingAlpha), faded));
}

void DrawFocusGUIElement::draw() {
  gui::IGUIElement::draw();
  if (!shown) return;
  gui::IGUIElement* focus = getTrueFocus(Environment);
  if (!focus || !isAcceptableFocus(focus, Environment->getRootGUIElement())) {
    shown = false;
    return;
  }
  if (!context->drawer) return;
  const core::rect<s32>& r = focus->getAbsolutePosition();
  Points2D outline;
  // The corners run round the rectangle, down the left side first; in another order the outline
  // could cross itself.
  outline.push_back(core::vector2df(r.UpperLeftCorner.X, r.UpperLeftCorner.Y));
  outline.push_back(core::vector2df(r.UpperLeftCorner.X, r.LowerRightCorner.Y));
  outline.push_back(core::vector2df(r.LowerRightCorner.X, r.LowerRightCorner.Y));
  outline.push_back(core::vector2df(r.LowerRightCorner.X, r.UpperLeftCorner.Y));
  const u32 alpha = alphaAfter(getSecs() - lastMoveTime);
  // The frame fades with time alone.
  if (alpha > restingAlpha) requestRedraw();
  const video::SColor cyan(alpha, 0, 255, 255);
  context->drawer->drawPolygon(outline, cyan, lineWidth, 0.01f, nullptr, true, 1.0f, true);
}
