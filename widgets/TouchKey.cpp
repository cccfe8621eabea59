/*
 * Implements one screen key around a stored key event: pointer events set or clear its pressed
 * flag, and drawing reads that flag for the colours and the repeat. processMouseEvent and render
 * only report that something happened; the owner then reads getEvent to learn what. Repeats are
 * found while drawing, so a held key repeats only as long as it is rendered.
 */
#include "TouchKey.h"

#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "ICommonAppContext.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <ITexture.h>

#include <algorithm>

using namespace irr;

namespace {

// Scales the colour channels but sets alpha outright. Fractions are cut off: 201 at 0.75 gives
// 150. A factor up to 1 keeps a channel within 255.
video::SColor scaled(video::SColor c, float factor, u32 alpha) {
  return video::SColor(alpha, static_cast<u32>(static_cast<float>(c.getRed()) * factor),
                       static_cast<u32>(static_cast<float>(c.getGreen()) * factor),
                       static_cast<u32>(static_cast<float>(c.getBlue()) * factor));
}

// A zero character has to give an empty string: a string holding one zero would not be empty(),
// and drawTexts would go on to fit and draw it.
std::wstring textOf(wchar_t c) { return c ? std::wstring(1, c) : std::wstring(); }

}  // namespace

TouchKey::TouchKey(ICommonAppContext* context, wchar_t normal, wchar_t shifted, EKEY_CODE keyCode,
                   const core::rect<s32>& rectangle, video::ITexture* picture)
    : drawer(context->getDrawer()),
      driver(context->getIrrlichtDevice()->getVideoDriver()),
      normalChar(normal),
      shiftedChar(shifted),
      normalText(textOf(normal)),
      shiftedText(textOf(shifted)),
      rect(rectangle),
      texture(picture) {
  // Key and Control keep these values for good; Char and Shift follow setShiftPressed, PressedDown
  // follows the pointer.
  event.Char = normal;
  event.Key = keyCode;
  event.PressedDown = false;
  event.Shift = false;
  event.Control = false;
}

bool TouchKey::contains(s32 x, s32 y) const {
  return rect.UpperLeftCorner.X <= x && x < rect.LowerRightCorner.X && rect.UpperLeftCorner.Y <= y &&
         y < rect.LowerRightCorner.Y;
}

bool TouchKey::processMouseEvent(const SEvent::SMouseInput& mouse, bool* inside) {
  const bool in = contains(mouse.X, mouse.Y);
  if (inside) *inside = in;
  if (in) {
    if (mouse.Event == EMIE_LMOUSE_PRESSED_DOWN) {
      event.PressedDown = true;
      pressTime = frameInputSecs();
      lastRepeat = 0.0;
      return true;
    }
    if (mouse.Event == EMIE_LMOUSE_LEFT_UP) {
      event.PressedDown = false;
      pressedDownOutside = false;
      return true;
    }
    return false;
  }
  // Saved before it is cleared, so sliding off a pressed key is reported once and further moves
  // outside are not. A later press on the key does not clear pressedDownOutside, which lets the
  // owner recognise such a press.
  const bool wasPressed = event.PressedDown;
  event.PressedDown = false;
  pressedDownOutside = mouse.isLeftPressed();
  return wasPressed;
}

void TouchKey::setShiftPressed(bool pressed) {
  event.Shift = pressed;
  event.Char = pressed ? shiftedChar : normalChar;
}

void TouchKey::reset() {
  event.PressedDown = false;
  pressedDownOutside = false;
  pressTime = 0.0;
  lastRepeat = 0.0;
}

bool TouchKey::repeatDue() {
  if (!event.PressedDown) return false;
  // A held key repeats with time alone: the time between the loop's reading of the press and of
  // the input of this frame, in which a release would have come. A frame that draws for long after
  // the press it read must not take a tap for a held key.
  requestRedraw();
  const double held = frameInputSecs() - pressTime;
  // With the constants the slope is 0.9: the interval is 1.0 s up to 0.5 s after the press, 0.55 s
  // at 1.0 s and 0.1 s from 1.5 s on. The first repeat comes when the held time meets the
  // shrinking interval, after about 0.76 s.
  const double slope = (slowestInterval - fastestInterval) / (2.0 * slowPhase);
  const double interval = std::clamp(slowestInterval - slope * (held - slowPhase), fastestInterval, slowestInterval);
  if (held - lastRepeat < interval) return false;
  // Measured from the press, like held, which is why a new press sets it back to 0.
  lastRepeat = held;
  return true;
}

bool TouchKey::render(FlexibleFont* font, bool drawBackground, video::SColor color) {
  const video::SColor fill = event.PressedDown ? scaled(color, 0.75f, 255) : color;
  // Derived from fill, so it darkens with a pressed key: a channel of 200 gives 100, when pressed
  // 150 and then 75.
  const video::SColor edge = scaled(fill, 0.5f, 255);
  if (drawBackground) {
    driver->draw2DRectangle(fill, rect);
    driver->draw2DRectangleOutline(core::rect<s32>(rect.UpperLeftCorner.X + 1, rect.UpperLeftCorner.Y + 1,
                                                   rect.LowerRightCorner.X - 1, rect.LowerRightCorner.Y - 1),
                                   edge);
  }
  if (texture) {
    drawPicture();
  } else if (font) {
    drawTexts(*font, edge);
  }
  return repeatDue();
}

void TouchKey::drawPicture() {
  const core::dimension2du size = texture->getOriginalSize();
  const float ratio = static_cast<float>(size.Width) / static_cast<float>(size.Height);
  drawer->setTextureWrap(video::ETC_CLAMP_TO_EDGE, video::ETC_CLAMP_TO_EDGE);
  drawer->draw(texture, makeXic(rect, ratio));
  // Sets repeat whatever the wrap mode was before the picture.
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

void TouchKey::drawTexts(FlexibleFont& font, video::SColor edge) {
  const video::SColor black(255, 0, 0, 0);
  if (event.Shift) {
    font.draw(shiftedText.c_str(), rect, black, true, true, &rect);
    return;
  }
  font.draw(normalText.c_str(), rect, black, true, true, &rect);
  // The letters a to z get no second label; other keys show the shifted character small in their
  // upper left quarter.
  if (normalChar >= L'a' && normalChar <= L'z') return;
  if (shiftedText.empty()) return;
  const core::rect<s32> quarter(rect.UpperLeftCorner, rect.getCenter());
  const core::vector2df scale = font.getDefaultScale();
  const f32 fit = font.calculateOptimalScale(
      shiftedText.c_str(), core::dimension2du(static_cast<u32>(quarter.getWidth()), static_cast<u32>(quarter.getHeight())));
  font.setDefaultScale(core::vector2df(fit, fit));
  font.draw(shiftedText.c_str(), quarter, edge, true, true, &rect);
  // The scale belongs to the owner, and the next keys drawn with this font rely on it.
  font.setDefaultScale(scale);
}
