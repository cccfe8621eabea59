/*
 * Translates hardware sentences, already split into fields, into engine events, so that the GUI
 * reacts as it would to a keyboard or mouse. parse checks the sentence and either posts a key for
 * a button or hands a knob's direction to one of three process methods. Those look at which
 * element has the focus and act on that. Keys go out through the one shared keyEvent. Characters
 * for edit boxes come from a table chosen by the box's ID, so a box with an ID not listed there
 * ignores the knobs that type.
 */
#include "NMEAEventParser.h"

#include "DrawFocusGUIElement.h"
#include "HWInputManager.h"
#include "diagnostics.h"
#include "focusNavigation.h"
#include "leadingNumber.h"
#include "timing.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IrrlichtDevice.h>

#include <climits>
#include <cstdint>
#include <cwctype>

using namespace irr;
using namespace irr::gui;

namespace {

// The characters the knobs enter into an edit box of each kind, with the key code sent for each.
struct KnobAlphabet {
  s32 editId;
  // Same order and length as codes: cycleLastCharacter uses one index for both, so a character
  // added here needs its key code at the same place.
  const wchar_t* characters;
  std::vector<EKEY_CODE> codes;
};

std::vector<EKEY_CODE> codeRange(int first, int last) {
  std::vector<EKEY_CODE> codes;
  for (int code = first; code <= last; ++code) codes.push_back(static_cast<EKEY_CODE>(code));
  return codes;
}

std::vector<EKEY_CODE> joined(std::vector<EKEY_CODE> codes, const std::vector<EKEY_CODE>& more) {
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

const std::vector<KnobAlphabet>& knobAlphabets() {
  static const std::vector<KnobAlphabet> alphabets{
      {-1, L"0123456789", codeRange(0x30, 0x39)},
      {-2, L"0123456789.-", joined(codeRange(0x30, 0x39), {KEY_PERIOD, KEY_MINUS})},
      {-3, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-() ",
       joined(joined(codeRange(0x41, 0x5A), codeRange(0x30, 0x39)), {KEY_PERIOD, KEY_MINUS, KEY_KEY_8, KEY_KEY_9, KEY_SPACE})},
      {-6, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", joined(codeRange(0x41, 0x5A), codeRange(0x30, 0x39))},
  };
  return alphabets;
}

// The alphabet of an edit box that takes characters from the knobs; null for any other.
const KnobAlphabet* alphabetOf(IGUIElement* element) {
  if (!element || element->getType() != EGUIET_EDIT_BOX) return nullptr;
  if (static_cast<IGUIEditBox*>(element)->isMultiLineEnabled()) return nullptr;
  for (const KnobAlphabet& alphabet : knobAlphabets()) {
    if (alphabet.editId == element->getID()) return &alphabet;
  }
  return nullptr;
}

// A leading decimal number; 0 for text that does not begin with one.
int fieldNumber(std::string_view field) {
  // Clamped rather than cast: where long has 64 bits, 4294967297 would turn into 1 and pass as a
  // valid button.
  const long value = leadingInteger(field);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

constexpr int FIRST_FUNCTION_KEY = KEY_F1;

}  // namespace

NMEAEventParser::NMEAEventParser(IrrlichtDevice* engine, IGUIEnvironment* gui, HWInputManager* hw)
    : device(engine), environment(gui), manager(hw) {
  // Shift and Control are set here and by no later code, so a key goes out without modifiers, even
  // for a bracket.
  keyEvent.EventType = EET_KEY_INPUT_EVENT;
  keyEvent.KeyInput.Char = 0;
  keyEvent.KeyInput.Key = KEY_KEY_CODES_COUNT;
  keyEvent.KeyInput.PressedDown = false;
  keyEvent.KeyInput.Shift = false;
  keyEvent.KeyInput.Control = false;
}

bool NMEAEventParser::parse(const std::vector<std::string_view>& fields, bool checksumOk) {
  if (!checksumOk || fields.size() < 3) return false;
  if (fields[0] == "EVBTN") {
    const int button = fieldNumber(fields[1]);
    // Button numbers beyond the function keys would make key codes the engine does not have.
    if (button < 0 || button > KEY_KEY_CODES_COUNT - 1 - FIRST_FUNCTION_KEY) return false;
    // Buttons 10 and 11 both act as Enter; any other is counted from F1, so button 3 becomes F4.
    if (button == 10 || button == 11) {
      keyEvent.KeyInput.Char = 10;
      keyEvent.KeyInput.Key = KEY_RETURN;
    } else {
      keyEvent.KeyInput.Key = static_cast<EKEY_CODE>(FIRST_FUNCTION_KEY + button);
    }
    keyEvent.KeyInput.PressedDown = fieldNumber(fields[2]) != 0;
    device->postEventFromUser(keyEvent);
    return true;
  }
  if (fields[0] == "EVROT" && fields.size() >= 4) {
    if (focusFrame) focusFrame->setShown(true);
    const bool forward = fieldNumber(fields[3]) != 0;
    switch (fieldNumber(fields[1])) {
      case 0: processLargeRing(forward); break;
      case 1: processMiddleRing(forward); break;
      case 2: processSingleRing(forward); break;
      default: break;
    }
  }
  return false;
}

void NMEAEventParser::postKey(wchar_t character, EKEY_CODE code, bool pressed) {
  keyEvent.KeyInput.Char = character;
  keyEvent.KeyInput.Key = code;
  keyEvent.KeyInput.PressedDown = pressed;
  device->postEventFromUser(keyEvent);
}

void NMEAEventParser::typeKey(wchar_t character, EKEY_CODE code) {
  postKey(character, code, true);
  postKey(character, code, false);
}

// In an edit box with an alphabet a forward step types its first character, such as 0 or A, which
// knob 0 can then cycle; a backward step sends a backspace. Other edit boxes swallow the step, so
// the brightness does not change while one has the focus.
void NMEAEventParser::processMiddleRing(bool forward) {
  IGUIElement* focus = environment->getFocus();
  if (focus && focus->getType() == EGUIET_EDIT_BOX) {
    const KnobAlphabet* alphabet = alphabetOf(focus);
    if (!alphabet) return;
    if (forward) {
      typeKey(alphabet->characters[0], alphabet->codes[0]);
    } else {
      typeKey(8, KEY_BACK);
    }
    return;
  }
  if (manager) manager->setDesiredBrightness(manager->getDesiredBrightness() + (forward ? 5 : -5));
}

// Replaces the last character with its neighbour in the alphabet by sending a backspace and then
// the new key. With digits, 12 turned forward becomes 13, and a final 9 wraps round to 0. This
// relies on the cursor standing at the end of the text.
void NMEAEventParser::cycleLastCharacter(IGUIEditBox* box, bool forward) {
  const KnobAlphabet* alphabet = alphabetOf(box);
  if (!alphabet) return;
  const std::wstring characters = alphabet->characters;
  const size_t length = characters.size();
  // Starting value for an empty box or a character not in the alphabet: a forward step from the
  // last index wraps to the first character.
  size_t index = length - 1;
  const std::wstring before = box->getText();
  if (!before.empty()) {
    const char last = static_cast<char>(before.back());
    const wchar_t upper = static_cast<wchar_t>(last >= 'a' && last <= 'z' ? last - 'a' + 'A' : last);
    const size_t found = characters.find(upper);
    if (found != std::wstring::npos) index = found;
  }
  typeKey(8, KEY_BACK);
  // The posted backspace has been handled by now. If it emptied a text of several characters, as
  // it does when all of them are selected, the old last character no longer counts and the cycle
  // starts afresh.
  if (std::wstring(box->getText()).empty() && before.size() > 1) index = length - 1;
  const size_t next = forward ? (index + 1) % length : (index == 0 ? length - 1 : index - 1);
  typeKey(characters[next], alphabet->codes[next]);
}

// Stops at both ends instead of wrapping. With nothing selected getSelected gives -1, so a forward
// step picks entry 0 and a backward step does nothing.
bool NMEAEventParser::moveListSelection(IGUIListBox* list, bool forward) {
  const s32 count = static_cast<s32>(list->getItemCount());
  const s32 selected = list->getSelected();
  if (forward && selected < count - 1) {
    list->setSelected(selected + 1);
    return true;
  }
  if (!forward && selected > 0) {
    list->setSelected(selected - 1);
    return true;
  }
  return false;
}

void NMEAEventParser::processLargeRing(bool forward) {
  IGUIElement* focus = environment->getFocus();
  if (focus && focus->getType() == EGUIET_EDIT_BOX) {
    cycleLastCharacter(static_cast<IGUIEditBox*>(focus), forward);
    return;
  }
  if (focus && focus->getType() == EGUIET_LIST_BOX && static_cast<IGUIListBox*>(focus)->getItemCount() > 0) {
    if (!moveListSelection(static_cast<IGUIListBox*>(focus), forward)) return;
    // setSelected sends no event of its own, so the change is announced by hand to whoever listens
    // for list changes.
    SEvent changed;
    changed.EventType = EET_GUI_EVENT;
    changed.GUIEvent.Caller = focus;
    changed.GUIEvent.Element = nullptr;
    changed.GUIEvent.EventType = EGET_LISTBOX_CHANGED;
    device->postEventFromUser(changed);
    return;
  }
  if (zoom) zoom(forward);
}

void NMEAEventParser::postTap(IGUIEditBox* box) {
  const core::rect<s32>& area = box->getAbsolutePosition();
  SEvent mouse;
  mouse.EventType = EET_MOUSE_INPUT_EVENT;
  mouse.MouseInput.X = (area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2;
  mouse.MouseInput.Y = (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2;
  mouse.MouseInput.Wheel = 0.0f;
  mouse.MouseInput.Shift = false;
  mouse.MouseInput.Control = false;
  mouse.MouseInput.ButtonStates = EMBSM_LEFT;
  mouse.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
  device->postEventFromUser(mouse);
  mouse.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
  device->postEventFromUser(mouse);
}

void NMEAEventParser::processSingleRing(bool forward) {
  IGUIElement* focus = getTrueFocus(environment);
  IGUIElement* candidate = nullptr;
  if (!focus) {
    // Without a focus there is no neighbour to step to, so either direction starts at the deepest
    // acceptable element.
    const FocusCandidate deepest = findDeepestAcceptableElement(environment->getRootGUIElement());
    diag("ewd.depth: %d ewd.ele: %ju\n", deepest.depth, static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(deepest.element)));
    candidate = deepest.element;
  } else {
    candidate = forward ? findNextAcceptableElement(focus) : findPreviousAcceptableElement(focus);
  }
  if (!candidate) return;
  environment->setFocus(candidate);
  if (candidate->getType() == EGUIET_EDIT_BOX) postTap(static_cast<IGUIEditBox*>(candidate));
  if (focusFrame) focusFrame->setLastMoveTime(getSecs());
}
