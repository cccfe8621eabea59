/*
 * Lets the user enter text with three keys and a vertical strip at the right edge of the screen.
 * One key adds a character; swiping along the strip then changes the last character of the focused
 * element by posting a backspace and a replacement for each move. processEvent feeds the keys
 * first and handles the strip afterwards, while render draws both and sends key repeats. The two
 * share the brightness of the strip, which shows how far the swipe has come between two
 * characters.
 */
#include "WipeInput.h"

#include "EditType.h"
#include "FlexibleFont.h"
#include "ICommonAppContext.h"
#include "guiUtilities.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// Delivers one code per character at the same position, so one index serves both lists of a
// CharacterSet. Digits and letters count on from KEY_KEY_0 and KEY_KEY_A. Apart from the point,
// whatever remains becomes KEY_MINUS, so a further symbol needs a case of its own.
std::vector<EKEY_CODE> keyCodesOf(const std::wstring& characters) {
  std::vector<EKEY_CODE> codes;
  for (const wchar_t c : characters) {
    if (c >= L'0' && c <= L'9') {
      codes.push_back(static_cast<EKEY_CODE>(KEY_KEY_0 + (c - L'0')));
    } else if (c >= L'A' && c <= L'Z') {
      codes.push_back(static_cast<EKEY_CODE>(KEY_KEY_A + (c - L'A')));
    } else {
      codes.push_back(c == L'.' ? KEY_PERIOD : KEY_MINUS);
    }
  }
  return codes;
}

video::ITexture* picture(ICommonAppContext* context, const char* path) {
  return context->getIrrlichtDevice()->getVideoDriver()->getTexture(context->getPath(path).c_str());
}

// Counts from the right edge: 0 touches it, 1 lies to the left of that. The sizes come from the
// context and not from members, so the constructor can call this while members are still being
// initialised.
core::rect<s32> topRightKey(ICommonAppContext* context, int fromRight) {
  const s32 W = static_cast<s32>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Width);
  const s32 kw = static_cast<s32>(1.25 * context->getRecommendedButtonWidth());
  const s32 kh = static_cast<s32>(1.25 * context->getRecommendedButtonHeight());
  return core::rect<s32>(W - (fromRight + 1) * kw, 0, W - fromRight * kw, kh);
}

}  // namespace

// The strip is computed from screen, keyWidth and keyHeight, so the class has to declare these
// before it: members are initialised in the order of their declaration, not of this list. The
// characters 0, 8 and 1 of the keys are not drawn as long as the pictures are there.
WipeInput::WipeInput(ICommonAppContext* appContext, video::SColor keyColor, int perStripHeight)
    : context(appContext),
      device(appContext->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      environment(device->getGUIEnvironment()),
      screen(driver->getScreenSize()),
      color(keyColor),
      keyWidth(static_cast<s32>(1.25 * appContext->getRecommendedButtonWidth())),
      keyHeight(static_cast<s32>(1.25 * appContext->getRecommendedButtonHeight())),
      newCharacterKey(appContext, 0, 0, KEY_RIGHT, topRightKey(appContext, 0),
                      picture(appContext, "media/arrow_right.png")),
      backspaceKey(appContext, 8, 8, KEY_BACK, topRightKey(appContext, 1), picture(appContext, "media/backspace.png")),
      enterKey(appContext, 1, 1, KEY_RETURN, topRightKey(appContext, 2), picture(appContext, "media/enter.png")),
      strip(static_cast<s32>(screen.Width) - keyWidth, keyHeight, static_cast<s32>(screen.Width),
            static_cast<s32>(screen.Height)),
      charactersPerStripHeight(perStripHeight) {}

// The sets are built at the first call and then kept, so the returned reference stays valid.
const WipeInput::CharacterSet& WipeInput::characterSetOfFocus() const {
  static const CharacterSet integers{L"0123456789-", keyCodesOf(L"0123456789-")};
  static const CharacterSet decimals{L"0123456789.-", keyCodesOf(L"0123456789.-")};
  static const CharacterSet alphanumerics{L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                                          keyCodesOf(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")};
  const gui::IGUIElement* focus = environment->getFocus();
  const s32 id = focus ? focus->getID() : 0;
  if (id == INT_EDIT) return integers;
  if (id == DOUBLE_EDIT) return decimals;
  return alphanumerics;
}

bool WipeInput::isPreferredInput(int editBoxId) {
  return editBoxId == INT_EDIT || editBoxId == DOUBLE_EDIT || editBoxId == STRING_EDIT ||
         editBoxId == DESTINATION_EDIT;
}

void WipeInput::resetKeys() {
  newCharacterKey.reset();
  backspaceKey.reset();
  enterKey.reset();
}

void WipeInput::emitEvent(const TouchKey& key) {
  // Drops the report of sliding off a key, for which the flag has just been set, and a press made
  // while the button was held outside. A release on the key clears the flag first and gets
  // through.
  if (key.mousePressedDownOutside()) return;
  SEvent::SKeyInput input = key.getEvent();
  // The new character is always an "A", which the swipe then turns into the wanted one.
  if (&key == &newCharacterKey) {
    input.Char = L'A';
    input.Key = KEY_KEY_0;
  }
  postKeyInput(device, input);
}

bool WipeInput::feedKeys(const SEvent::SMouseInput& mouse) {
  bool onKey = false;
  for (TouchKey* key : {&newCharacterKey, &backspaceKey, &enterKey}) {
    bool inside = false;
    // All three keys get the event, even after one was hit, so that a pressed key notices the
    // pointer leaving it.
    if (key->processMouseEvent(mouse, &inside)) emitEvent(*key);
    onKey = onKey || inside;
  }
  return onKey;
}

bool WipeInput::inStrip(s32 x, s32 y) const {
  return strip.UpperLeftCorner.X <= x && x <= strip.LowerRightCorner.X && strip.UpperLeftCorner.Y <= y &&
         y <= strip.LowerRightCorner.Y;
}

void WipeInput::startSwipe(const CharacterSet& set, s32 y) {
  swiping = true;
  // The value swipeTo computes for no movement, so the strip does not jump at the first move.
  brightness = 0.5f;
  const gui::IGUIElement* focus = environment->getFocus();
  if (!focus) return;
  const std::wstring text = focus->getText();
  // The swipe continues from the end of the text: "12c" starts at C, index 2 of the alphanumerics.
  // Empty text and characters outside the set start at index 0.
  wchar_t last = text.empty() ? set.characters[0] : text.back();
  if (last >= L'a' && last <= L'z') last = static_cast<wchar_t>(last - L'a' + L'A');
  const std::size_t found = set.characters.find(last);
  startIndex = found == std::wstring::npos ? 0 : static_cast<int>(found);
  startY = y;
}

void WipeInput::swipeTo(const CharacterSet& set, s32 y) {
  // Moving up counts forward. With a strip 600 high and 12 characters per strip height, 60 pixels
  // up give 1.2 + 0.5 = 1.7 steps, so index 2, C, becomes 3, D. The added half makes the change
  // come midway, here after 25 pixels, not after the full 50.
  const float steps = static_cast<float>(startY - y) / static_cast<float>(strip.getHeight()) *
                          static_cast<float>(charactersPerStripHeight) +
                      0.5f;
  // On the way up it falls from 1 towards 0 and starts again at the next character: 1.7 steps give
  // 0.3.
  brightness = 1.0f - (steps - std::floor(steps));
  const int size = static_cast<int>(set.characters.size());
  int index = static_cast<int>(static_cast<float>(startIndex) + steps);
  while (index < 0) index += size;
  // Wraps at the end of the set: with 36 characters 36 becomes 0. Negative values had the size
  // added before, since % would keep their sign: -1 has become 35.
  index %= size;
  // The backspace has to go first, or it would delete the new character instead of the old one.
  postKeyStroke(device, KEY_BACK, 8, false);
  postKeyStroke(device, set.keyCodes[index], set.characters[index], false);
}

void WipeInput::endSwipe() {
  swiping = false;
  brightness = 1.0f;
}

bool WipeInput::processEvent(const SEvent& event) {
  const CharacterSet& set = characterSetOfFocus();
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  const SEvent::SMouseInput& mouse = event.MouseInput;
  const bool onKey = feedKeys(mouse);
  if (!inStrip(mouse.X, mouse.Y)) {
    // Leaving the strip ends the swipe: coming back with the button held changes nothing until a
    // new press.
    endSwipe();
    return !onKey;
  }
  if (mouse.Event == EMIE_LMOUSE_PRESSED_DOWN) {
    startSwipe(set, mouse.Y);
  } else if (mouse.Event == EMIE_LMOUSE_LEFT_UP) {
    endSwipe();
  } else if (mouse.Event == EMIE_MOUSE_MOVED && swiping) {
    swipeTo(set, mouse.Y);
  }
  return false;
}

void WipeInput::render() {
  for (TouchKey* key : {&newCharacterKey, &backspaceKey, &enterKey}) {
    if (key->render(context->getFlexibleFont(), true, color)) emitEvent(*key);
  }
  // Only the colour channels are dimmed; the strip keeps the alpha of the keys.
  const video::SColor dimmed(color.getAlpha(), static_cast<u32>(static_cast<float>(color.getRed()) * brightness),
                             static_cast<u32>(static_cast<float>(color.getGreen()) * brightness),
                             static_cast<u32>(static_cast<float>(color.getBlue()) * brightness));
  driver->draw2DRectangle(dimmed, strip);
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const core::vector2df scale = font->getDefaultScale();
  const f32 fit = font->calculateOptimalScale(
      L"O", core::dimension2du(static_cast<u32>(keyHeight), static_cast<u32>(keyHeight)));
  font->setDefaultScale(core::vector2df(fit, fit));
  drawEditedText(*font);
  font->setDefaultScale(scale);
}

void WipeInput::drawEditedText(FlexibleFont& font) {
  gui::IGUIElement* focus = environment->getFocus();
  // Elements other than edit boxes are shown too, so the type is tested below before the cast to
  // an edit box.
  if (!focus || focus->getID() == MULTILINE_STRING_EDIT) return;
  // A password stays hidden here as it does on the keyboard.
  if (focus->getType() == gui::EGUIET_EDIT_BOX && static_cast<gui::IGUIEditBox*>(focus)->isPasswordBox()) return;
  const s32 W = static_cast<s32>(screen.Width);
  // Two key widths wide, directly below the enter and backspace keys and left of the strip.
  const core::rect<s32> area(W - 3 * keyWidth, keyHeight, W - keyWidth,
                             keyHeight + static_cast<s32>(font.getDimension(L"O").Height));
  driver->draw2DRectangle(color, area);
  font.draw(focus->getText(), area, video::SColor(255, 0, 0, 0), true, true, &area);
}
