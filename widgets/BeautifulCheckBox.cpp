/*
 * Puts a toggling square in front of a mesh text. Mouse events run through trackPress, which
 * remembers a press between events and tells when a release completes it; OnEvent then flips the
 * state and sends the prepared change event. Drawing paints the box from the skin and leaves the
 * text to the base class, while textArea keeps the text clear of the box.
 */
#include "BeautifulCheckBox.h"

#include "IrrCompat.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>

#include <algorithm>

using namespace irr;

BeautifulCheckBox::BeautifulCheckBox(const wchar_t* text, video::SColor color, f32 italicGradient,
                                     const core::matrix4* transformation, bool centerHorizontally,
                                     bool centerVertically, gui::IGUIEnvironment* environment, f32 recommendedSpace,
                                     s32 id, f32 scale, void* data, gui::IGUIElement* parent,
                                     const core::rect<s32>& rectangle)
    : BeautifulGUIText(text, color, italicGradient, transformation, centerHorizontally, centerVertically, environment,
                       recommendedSpace, id, scale, data, parent, rectangle) {
  prepareEvent();
}

BeautifulCheckBox::BeautifulCheckBox(const wchar_t* text, f32 italicGradient, const core::matrix4* transformation,
                                     bool centerHorizontally, bool centerVertically,
                                     gui::IGUIEnvironment* environment, f32 recommendedSpace, s32 id, f32 scale,
                                     void* data, gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : BeautifulGUIText(text, italicGradient, transformation, centerHorizontally, centerVertically, environment,
                       recommendedSpace, id, scale, data, parent, rectangle) {
  prepareEvent();
}

// Shared by both constructors. SEvent keeps its event kinds in a union, so EventType has to name
// the GUI kind for the GUIEvent fields to be the valid ones.
void BeautifulCheckBox::prepareEvent() {
  changeEvent.EventType = EET_GUI_EVENT;
  changeEvent.GUIEvent.Caller = this;
  changeEvent.GUIEvent.Element = nullptr;
  changeEvent.GUIEvent.EventType = gui::EGET_CHECKBOX_CHANGED;
}

void BeautifulCheckBox::setChecked(bool state) { checked = state; }

// Returns true only for the release that completes a press. Leaving the element cancels for good:
// with a width of 0 to 100, a press at 50, a move to 120 and a release back at 50 toggle nothing.
bool BeautifulCheckBox::trackPress(const SEvent::SMouseInput& mouse) {
  const core::position2di point(mouse.X, mouse.Y);
  const bool inside = AbsoluteRect.isPointInside(point) && pressRect.isPointInside(point);
  switch (mouse.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      if (boxPressed) return false;
      // Tested against the current rectangle alone, because pressRect still belongs to the
      // previous press at this point.
      boxPressed = AbsoluteRect.isPointInside(point);
      pressRect = AbsoluteRect;
      return false;
    case EMIE_MOUSE_MOVED:
      if (boxPressed) boxPressed = inside;
      return false;
    case EMIE_LMOUSE_LEFT_UP:
      if (!boxPressed) return false;
      // Cleared before the checks, so a release ends the press even when it toggles nothing.
      boxPressed = false;
      return inside && Parent && irrcompat::isTrulyVisible(this);
    default:
      return false;
  }
}

bool BeautifulCheckBox::OnEvent(const SEvent& event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || !trackPress(event.MouseInput)) {
    return IAggregatableGUIElement::OnEvent(event);
  }
  // A handler of the change may remove this element from its parent. The extra reference keeps it
  // alive until the release has been passed on; after drop() no member may be touched.
  grab();
  // Flipped before the event goes out, so a handler that asks isChecked() gets the new state.
  checked = !checked;
  SEvent change = changeEvent;
  IAggregatableGUIElement::OnEvent(change);
  IAggregatableGUIElement::OnEvent(event);
  drop();
  return true;
}

core::rect<s32> BeautifulCheckBox::getBoxRect() const {
  gui::IGUISkin* skin = Environment->getSkin();
  const s32 side = skin ? skin->getSize(gui::EGDS_CHECK_BOX_WIDTH) : 0;
  // Centres the box vertically: a side of 20 in an element 30 high starts 5 pixels below its top.
  // A box taller than the element sticks out equally above and below. Without a skin the side is
  // 0.
  const s32 top = AbsoluteRect.UpperLeftCorner.Y + (AbsoluteRect.getHeight() - side) / 2;
  const s32 left = AbsoluteRect.UpperLeftCorner.X;
  return core::rect<s32>(left, top, left + side, top + side);
}

void BeautifulCheckBox::draw() {
  if (!isVisible()) return;
  gui::IGUISkin* skin = Environment->getSkin();
  if (!skin) return;
  const core::rect<s32> box = getBoxRect();
  gui::EGUI_DEFAULT_COLOR background = gui::EGDC_GRAY_EDITABLE;
  // The disabled colour wins over the pressed one.
  if (isEnabled()) background = boxPressed ? gui::EGDC_FOCUSED_EDITABLE : gui::EGDC_EDITABLE;
  skin->draw3DSunkenPane(this, skin->getColor(background), false, true, box, &AbsoluteClippingRect);
  if (checked) {
    const core::position2di centre((box.UpperLeftCorner.X + box.LowerRightCorner.X) / 2,
                                   (box.UpperLeftCorner.Y + box.LowerRightCorner.Y) / 2);
    skin->drawIcon(this, gui::EGDI_CHECK_BOX_CHECKED, centre, 0, 0, false, &AbsoluteClippingRect);
  }
  BeautifulGUIText::draw();
}

// The text starts beside the box.
core::rect<s32> BeautifulCheckBox::textArea() const {
  core::rect<s32> area = AbsoluteRect;
  // A box 20 wide at 40 puts the text at 65. The limit gives a narrow element an area of no width
  // instead of an inverted one.
  area.UpperLeftCorner.X = std::min(area.UpperLeftCorner.X + getBoxRect().getWidth() + 5, area.LowerRightCorner.X);
  return area;
}
