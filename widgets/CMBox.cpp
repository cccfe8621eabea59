/*
 * Builds a message box out of engine elements and runs it until it closes. The constructor creates
 * the elements with empty rectangles; layOut gives them places and texts from one geometry
 * computation, which draw repeats when the skin's font is no longer the one used. Events pass
 * through the base class first and then the box's own handling. With a button to answer with,
 * every way of closing ends in close. A screen change is only recorded after a frame and acted on
 * at a later event.
 */
#include "CMBox.h"

#include "IrrCompat.h"
#include "MessageBoxGeometry.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUIScrollBar.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <utility>

using namespace irr;

namespace {

core::rect<s32> screenRect(const core::dimension2du& size) {
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

// creationScreenSize reads driver, which works because the class declares driver first.
CMBox::CMBox(IrrlichtDevice* device, std::wstring text, f32 widthRatio, f32 heightRatio, const wchar_t* positiveText,
             const wchar_t* negativeText, s32 positiveId, s32 negativeId, bool modal,
             gui::EGUI_ALIGNMENT horizontalAlignment, gui::EGUI_ALIGNMENT verticalAlignment)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, device->getGUIEnvironment(),
                       device->getGUIEnvironment()->getRootGUIElement(), -1,
                       modal ? screenRect(device->getVideoDriver()->getScreenSize()) : core::rect<s32>(0, 0, 0, 0)),
      driver(device->getVideoDriver()),
      message(std::move(text)),
      widthShare(widthRatio),
      heightShare(heightRatio),
      positiveCaption(positiveText ? positiveText : L""),
      negativeCaption(negativeText ? negativeText : L""),
      creationScreenSize(driver->getScreenSize()) {
  // The root holds the only reference.
  drop();
  window = addFramelessWindow(Environment, core::rect<s32>(0, 0, 0, 0), WindowDragging::DRAGGABLE, modal, this);
  // A box that is not modal has no area of its own to clip the window with.
  window->setNotClipped(true);

  // The parent takes its own reference on the new element, so the drop that follows leaves the
  // window as sole owner.
  textView = new gui::IGUIElement(gui::EGUIET_ELEMENT, Environment, window, -1, core::rect<s32>(0, 0, 0, 0));
  textView->drop();
  textElement = Environment->addStaticText(L"", core::rect<s32>(0, 0, 0, 0), false, true, textView, -1, false);
  textElement->setTextAlignment(horizontalAlignment, verticalAlignment);
  // Already wrapped, to the box's own measure.
  textElement->setWordWrap(false);
  scrollBar = Environment->addScrollBar(false, core::rect<s32>(0, 0, 0, 0), window, -1);

  // The buttons must exist before layOut, which tells from their pointers which captions to
  // measure.
  if (positiveText) {
    positiveButton = Environment->addButton(core::rect<s32>(0, 0, 0, 0), window, positiveId, L"");
    if (negativeText) negativeButton = Environment->addButton(core::rect<s32>(0, 0, 0, 0), window, negativeId, L"");
  }
  layOut();
  // Key events go to the focused element and climb from there through its parents, so the focus
  // has to lie inside the box for the back key to arrive.
  Environment->setFocus(positiveButton ? static_cast<gui::IGUIElement*>(positiveButton) : window);
  bringToFrontRecursive(window);
  closeOnScreenResize = true;
}

void CMBox::layOut() {
  gui::IGUISkin* skin = Environment->getSkin();
  // Remembered for the comparison in draw, which would otherwise lay the box out on every frame.
  layoutFont = skin->getFont(gui::EGDF_DEFAULT);
  const MessageBoxGeometry g = MessageBoxGeometry::compute(
      creationScreenSize, widthShare, heightShare, skin->getSize(gui::EGDS_TEXT_DISTANCE_X), layoutFont, message,
      positiveButton ? positiveCaption.c_str() : nullptr, negativeButton ? negativeCaption.c_str() : nullptr);
  window->setRelativePosition(g.window);
  textView->setRelativePosition(g.textArea);
  textElement->setText(g.text.c_str());
  // The element is at least as tall as the view, so vertical alignment still works for short
  // texts. A text of 500 pixels in a view of 200 gives a height of 500 and a scroll range of 300;
  // one of 80 gives 200 and 0.
  textElement->setRelativePosition(
      core::rect<s32>(0, 0, g.textArea.getWidth() - g.scrollBarWidth, std::max(g.fullTextHeight, g.textHeight)));
  scrollBar->setVisible(g.scrollBarWidth > 0);
  scrollBar->setRelativePosition(g.scrollBar);
  scrollBar->setMax(std::max(0, g.fullTextHeight - g.textHeight));
  lineHeight = std::max<s32>(1, layoutFont ? static_cast<s32>(layoutFont->getDimension(L"A").Height) : 1);
  scrollBar->setSmallStep(lineHeight);
  // A page step keeps one line in sight: a view of 200 with lines of 20 moves by 180.
  scrollBar->setLargeStep(std::max(1, g.textHeight - lineHeight));
  scrollTo(0);
  if (positiveButton) {
    positiveButton->setRelativePosition(g.positiveButton);
    positiveButton->setText(g.positiveCaption.c_str());
  }
  if (negativeButton) {
    negativeButton->setRelativePosition(g.negativeButton);
    negativeButton->setText(g.negativeCaption.c_str());
  }
}

// The bar limits the offset to its range, and reading it back keeps text and bar together: with a
// maximum of 300, an offset of 350 puts the top of the text at -300. Subtracting the present Y
// turns the move into an absolute placement.
void CMBox::scrollTo(s32 offset) {
  scrollBar->setPos(offset);
  core::rect<s32> place = textElement->getRelativePosition();
  place += core::position2di(0, -scrollBar->getPos() - place.UpperLeftCorner.Y);
  textElement->setRelativePosition(place);
}

void CMBox::draw() {
  if (isVisible() && Environment->getSkin()->getFont(gui::EGDF_DEFAULT) != layoutFont) layOut();
  gui::IGUIElement::draw();
}

bool CMBox::OnEvent(const SEvent& event) {
  if (gui::IGUIElement::OnEvent(event)) {
    if (screenChanged) dismiss();
    return true;
  }
  // A box closed here is gone: nothing of it may be touched any more.
  if (handleOwnEvent(event)) return true;
  if (screenChanged) dismiss();
  return false;
}

bool CMBox::handleOwnEvent(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_SCROLL_BAR_CHANGED &&
      event.GUIEvent.Caller == scrollBar) {
    scrollTo(scrollBar->getPos());
    return true;
  }
  if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_MOUSE_WHEEL &&
      scrollBar->isVisible()) {
    // A positive Wheel lowers the offset, three lines for a full notch; 0.5 gives 1.5, cut to one
    // line.
    scrollTo(scrollBar->getPos() - static_cast<s32>(event.MouseInput.Wheel * 3.0f) * lineHeight);
    return true;
  }
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    if (positiveButton && event.GUIEvent.Caller == positiveButton) {
      OnPositive();
      return true;
    }
    if (negativeButton && event.GUIEvent.Caller == negativeButton) {
      OnNegative();
      return true;
    }
  }
  if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == irrcompat::KEY_BROWSER_BACK &&
      !event.KeyInput.PressedDown) {
    dismiss();
    return true;
  }
  return false;
}

void CMBox::dismiss() {
  if (negativeButton) {
    OnNegative();
  } else if (positiveButton) {
    OnPositive();
  } else {
    setVisible(false);
    remove();
  }
}

void CMBox::OnPositive() { close(gui::EGET_MESSAGEBOX_YES, positiveButton, positiveCallback); }

void CMBox::OnNegative() { close(gui::EGET_MESSAGEBOX_NO, negativeButton, negativeCallback); }

void CMBox::close(gui::EGUI_EVENT_TYPE answer, gui::IGUIButton* button, const std::function<void()>& callback) {
  setVisible(false);
  // Kept alive through the notification and the callback, whatever they do with the tree.
  grab();
  if (Parent) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = this;
    event.GUIEvent.Element = button;
    event.GUIEvent.EventType = answer;
    Parent->OnEvent(event);
  }
  // A copy: the callback may replace itself.
  const std::function<void()> run = callback;
  // The callback must hold a function, since calling an empty one throws.
  run();
  remove();
  // Gives back the reference taken above, which may delete the box, so no member may be used after
  // it.
  drop();
}

void CMBox::OnPostRender(u32 timeMs) {
  if (isVisible()) gui::IGUIElement::OnPostRender(timeMs);
  const core::rect<s32>& screen = Environment->getRootGUIElement()->getAbsolutePosition();
  window->setRelativePosition(limitRect(window->getRelativePosition(), screen));
  // Closing here would take the box out of its parent's child list while the parent is still
  // walking it, so a new screen size only sets screenChanged.
  if (closeOnScreenResize && driver->getScreenSize() != creationScreenSize) screenChanged = true;
}
