/*
 * Lays out rows of TouchKey objects once, in the constructor, and then drives them: render draws
 * them and sends due repeats, processEvent hands them pointer events and sends what they report.
 * Both paths end in emitEvent, which posts to the device and is the one place that changes the
 * shift state. The keys take over that state at the next render, so the press that uses up shift
 * still goes out with the shifted character.
 */
#include "TouchKeyboard.h"

#include "EditType.h"
#include "FlexibleFont.h"
#include "ICommonAppContext.h"
#include "guiUtilities.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

s32 rounded(double value) { return static_cast<s32>(std::lround(value)); }

// Keys that add no character to the text, so emitEvent has nothing to replace for them.
bool isControlKey(EKEY_CODE code) {
  return code == KEY_BACK || code == KEY_RETURN || code == KEY_SHIFT || code == KEY_LEFT || code == KEY_RIGHT;
}

// Caps alpha at 200: 255 becomes 200, 120 stays.
video::SColor backdropOf(video::SColor color) {
  video::SColor backdrop = color;
  backdrop.setAlpha(std::min<u32>(color.getAlpha(), 200));
  return backdrop;
}

}  // namespace

TouchKeyboard::TouchKeyboard(ICommonAppContext* appContext, video::SColor keyColor,
                             const KeyboardDefinition& definition)
    : context(appContext),
      device(appContext->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      color(keyColor),
      screen(driver->getScreenSize()),
      preferredIds(definition.preferredInputKinds) {
  const double W = screen.Width;
  const double H = screen.Height;
  const double R = static_cast<double>(definition.rows.size());
  // With 4 rows, a screen height of 800 and a recommended button height of 80, a row is min(120,
  // 100) = 100 high and the top edge lies at 400. Without rows the height is 0, which avoids
  // dividing by zero.
  const double h = R > 0 ? std::min(1.5 * context->getRecommendedButtonHeight(), 0.5 * H / R) : 0.0;
  const double top = H - R * h;
  topEdge = rounded(top);
  // The side margin is counted in key units and applies on both sides: 10 columns and a margin of
  // 1 on a width of 1200 give a unit of 100.
  const double unit = W / (definition.columnCount + 2.0 * definition.sideMargin);
  leftMargin = definition.sideMargin * unit;
  labelSize = core::dimension2du(static_cast<u32>(0.75 * unit), static_cast<u32>(0.75 * h));
  double y = top;
  for (const std::vector<KeyDefinition>& row : definition.rows) {
    rows.emplace_back();
    double x = leftMargin;
    for (const KeyDefinition& key : row) {
      video::ITexture* picture =
          key.image.empty() ? nullptr : driver->getTexture(context->getPath(key.image).c_str());
      // Edges are rounded from the running position, not from the key's width, so neighbours share
      // an edge without gap or overlap: a unit of 33.4 puts edges at 0, 33 and 67.
      const core::rect<s32> area(rounded(x), rounded(y), rounded(x + unit * key.width), rounded(y + h));
      rows.back().push_back(
          std::make_unique<TouchKey>(context, key.character, key.shiftedCharacter, key.keyCode, area, picture));
      x += unit * key.width;
    }
    y += h;
  }
}

TouchKeyboard::~TouchKeyboard() = default;

void TouchKeyboard::resetKeys() {
  for (auto& row : rows) {
    for (auto& key : row) key->reset();
  }
}

void TouchKeyboard::render() {
  FlexibleFont* font = context->getFlexibleFont();
  core::vector2df scale;
  if (font) {
    scale = font->getDefaultScale();
    // Fitted once, to a key of width 1, so wide and narrow keys show letters of one size.
    const f32 fit = font->calculateOptimalScale(L"O", labelSize);
    font->setDefaultScale(core::vector2df(fit, fit));
  }
  for (auto& row : rows) {
    for (auto& key : row) {
      key->setShiftPressed(shift);
      if (key->render(font, true, color)) emitEvent(*key);
    }
  }
  const video::SColor backdrop = backdropOf(color);
  if (font) drawEditedText(*font, backdrop);
  drawSideStrips(backdrop);
  if (font) font->setDefaultScale(scale);
}

void TouchKeyboard::drawEditedText(FlexibleFont& font, video::SColor backdrop) {
  gui::IGUIElement* focus = device->getGUIEnvironment()->getFocus();
  // The type test has to come before the cast below, which is valid for edit boxes only.
  if (!focus || focus->getType() != gui::EGUIET_EDIT_BOX || focus->getID() == MULTILINE_STRING_EDIT) return;
  if (static_cast<gui::IGUIEditBox*>(focus)->isPasswordBox()) return;
  const s32 textHeight = static_cast<s32>(font.getDimension(L"O").Height);
  const core::rect<s32> strip(0, topEdge - textHeight - 4, static_cast<s32>(screen.Width), topEdge);
  driver->draw2DRectangle(backdrop, strip);
  font.draw(focus->getText(), strip, video::SColor(255, 0, 0, 0), true, true, &strip);
}

void TouchKeyboard::drawSideStrips(video::SColor backdrop) {
  if (leftMargin < 1.0) return;
  const s32 margin = rounded(leftMargin);
  const s32 W = static_cast<s32>(screen.Width);
  const s32 H = static_cast<s32>(screen.Height);
  driver->draw2DRectangle(backdrop, core::rect<s32>(0, topEdge, margin, H));
  driver->draw2DRectangle(backdrop, core::rect<s32>(W - margin, topEdge, W, H));
}

bool TouchKeyboard::processEvent(const SEvent& event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  for (auto& row : rows) {
    for (auto& key : row) {
      // There is no early exit: a pressed key must also see events that lie elsewhere to notice
      // that the pointer has left it.
      if (key->processMouseEvent(event.MouseInput)) emitEvent(*key);
    }
  }
  return event.MouseInput.Y < topEdge;
}

void TouchKeyboard::emitEvent(const TouchKey& key) {
  const SEvent::SKeyInput& input = key.getEvent();
  // A press while the button was already held outside the key takes the last character back first.
  if (input.PressedDown && key.mousePressedDownOutside() && !isControlKey(input.Key)) {
    postKeyStroke(device, KEY_BACK, 0, false);
  }
  postKeyInput(device, input);
  if (input.Key == KEY_SHIFT) {
    // Toggled on the release, so repeats of a held shift key, which report it as pressed, do not
    // flip it.
    if (!input.PressedDown) shift = !shift;
    return;
  }
  // Any other key event, press or release, ends shift, but only after it was posted.
  shift = false;
}
