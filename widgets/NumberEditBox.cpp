/*
 * Builds a number field out of a static text and four buttons, all children of the element, and
 * turns button clicks into changes of one stored value. A click reaches OnEvent, stepOf translates
 * the button into a signed step, and the clamped result is stored, reported to the parent and
 * shown. The stored value is what counts; the text is rewritten from it.
 */
#include "NumberEditBox.h"

#include "convertTo.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>

using namespace irr;

// The start value is taken as given, even outside the range; the first click brings it inside.
NumberEditBox::NumberEditBox(gui::IGUIEnvironment* environment, gui::IGUIElement* parent, s32 id,
                             const core::rect<s32>& rectangle, s32 minimum, s32 maximum, s32 large, s32 small,
                             s32 start, s32 buttonWidth)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, parent, id, rectangle),
      min(minimum),
      max(maximum),
      largeStep(large),
      step(small),
      value(start) {
  const s32 w = rectangle.getWidth();
  const s32 h = rectangle.getHeight();
  const s32 b = buttonWidth;
  // The text gets what two buttons on either side leave: with width 200 and buttons of 30 it spans
  // 60 to 140.
  valueText = environment->addStaticText(convertToWString(value).c_str(), core::rect<s32>(2 * b, 0, w - 2 * b, h),
                                         false, true, this, -1, false);
  valueText->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  largeDecrement = environment->addButton(core::rect<s32>(0, 0, b, h), this, -1, L"--");
  decrement = environment->addButton(core::rect<s32>(b, 0, 2 * b, h), this, -1, L"-");
  increment = environment->addButton(core::rect<s32>(w - 2 * b, 0, w - b, h), this, -1, L"+");
  largeIncrement = environment->addButton(core::rect<s32>(w - b, 0, w, h), this, -1, L"++");
  gui::IGUIElement* const children[] = {valueText, largeDecrement, decrement, increment, largeIncrement};
  for (gui::IGUIElement* child : children) adoptChild(child);
}

// Gives back the references adoptChild took; the element tree holds its own.
NumberEditBox::~NumberEditBox() {
  valueText->drop();
  largeDecrement->drop();
  decrement->drop();
  largeIncrement->drop();
  increment->drop();
}

// The reference taken here is released in the destructor, so a child added to the list must be
// dropped there too. The alignment ties both vertical edges to the parent's right side: when the
// box is resized, the children keep their size and move with that side.
void NumberEditBox::adoptChild(gui::IGUIElement* child) {
  child->grab();
  child->setSubElement(true);
  child->setTabStop(false);
  child->setAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_LOWERRIGHT, gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
}

void NumberEditBox::setValue(s32 newValue) {
  value = newValue;
  valueText->setText(convertToWString(value).c_str());
}

void NumberEditBox::setText(const wchar_t* text) {
  valueText->setText(text);
  value = text ? convertWStringTo<s32>(text) : 0;
}

const wchar_t* NumberEditBox::getText() const { return valueText->getText(); }

// Buttons are told apart by pointer. When the answer is false, delta is left untouched.
bool NumberEditBox::stepOf(const gui::IGUIElement* caller, s32& delta) const {
  if (caller == largeDecrement) {
    delta = -largeStep;
  } else if (caller == decrement) {
    delta = -step;
  } else if (caller == increment) {
    delta = step;
  } else if (caller == largeIncrement) {
    delta = largeStep;
  } else {
    return false;
  }
  return true;
}

// EGET_COUNT is the end marker of the engine's event enumeration, so it cannot be mistaken for one
// of the engine's own events.
void NumberEditBox::notifyParent() {
  if (!Parent) return;
  SEvent changed;
  changed.EventType = EET_GUI_EVENT;
  changed.GUIEvent.Caller = this;
  changed.GUIEvent.Element = nullptr;
  changed.GUIEvent.EventType = gui::EGET_COUNT;
  Parent->OnEvent(changed);
}

bool NumberEditBox::OnEvent(const SEvent& event) {
  // A parent that answers true consumes the click, and the value stays as it is.
  if (Parent && Parent->OnEvent(event)) return true;
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return false;
  s32 delta = 0;
  if (!stepOf(event.GUIEvent.Caller, delta)) return false;
  s32 next = value + delta;
  // This also pulls in a value set from outside: with a range of 0 to 10 and a value of 25, a step
  // of -1 gives 24 and then 10.
  if (next < min) {
    next = min;
  } else if (next > max) {
    next = max;
  }
  if (next != value) {
    // Stored before the parent is told, so that its handler reads the new number from getValue.
    value = next;
    notifyParent();
  }
  // Written even when the value has not changed, so a text left by setText gives way to the
  // number.
  valueText->setText(convertToWString(value).c_str());
  return false;
}

NumberEditBox* addNumberEditBox(gui::IGUIEnvironment* environment, gui::IGUIElement* parent,
                                const core::rect<s32>& rectangle, s32 buttonWidth, s32 min, s32 max, s32 largeStep,
                                s32 step, s32 value, s32 id) {
  auto* box = new NumberEditBox(environment, parent ? parent : environment->getRootGUIElement(), id, rectangle, min,
                                max, largeStep, step, value, buttonWidth);
  // The parent took its own reference during construction; dropping the creator's leaves the
  // parent as sole owner.
  box->drop();
  return box;
}
