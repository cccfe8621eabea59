/*
 * Joins a help document and its canvas to the GUI element tree: mouse input goes to the canvas,
 * and button clicks become steps back or forward or zoom changes. Events lay nothing out; the next
 * draw hands the current style to the canvas, which then notices a new page, width or style.
 */
#include "HelpView.h"

#include "FlexibleFont.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

HelpView::HelpView(IrrlichtDevice* device, gui::IGUIElement* parent, const core::rect<s32>& rect,
                   const std::string& file, int maxButtonWidth, int barHeight, const std::string& folder)
    : IManualView(device->getGUIEnvironment(), parent, -1, rect),
      document(folder),
      canvas(device, document),
      barHeight(barHeight) {
  style.textColor = Environment->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
  // White leaves images in their own colours, since the background colour also tints them.
  style.backgroundColor = style.hoverColor = style.pressedColor = video::SColor(255, 255, 255, 255);
  if (barHeight > 0) addButtons(maxButtonWidth);
  document.gotoFile(file);
}

// Five buttons with gaps of a twentieth of the width; the last reaches the right edge.
void HelpView::addButtons(int maxButtonWidth) {
  const int w = RelativeRect.getWidth();
  const int gap = w / 20;
  // At width 400 the gap is 20 and b is 64; a maximum of 50 starts the last button at 280 and
  // stretches it to 400.
  const int b = std::min((w - 4 * gap) / 5, maxButtonWidth);
  const wchar_t* captions[BUTTON_COUNT] = {L"<", L">", L"+", L"-", L"1"};
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const int left = i * (b + gap);
    const int right = i == ZOOM_RESET ? w : left + b;
    buttons[i] = Environment->addButton(core::rect<s32>(left, 0, right, barHeight), this, -1, captions[i]);
  }
}

void HelpView::setFlexibleFont(FlexibleFont* font) {
  style.font = font;
  // A null font leaves the last scale in place.
  if (font) style.scale = font->getDefaultScale().X;
}

core::rect<s32> HelpView::getContentRect() const {
  core::rect<s32> content = AbsoluteRect;
  if (barHeight > 0) content.UpperLeftCorner.Y += barHeight;
  return content;
}

void HelpView::draw() {
  if (!IsVisible) return;
  const core::rect<s32> content = getContentRect();
  Environment->getSkin()->draw3DSunkenPane(this, Environment->getSkin()->getColor(gui::EGDC_3D_HIGH_LIGHT), false,
                                           true, content, &AbsoluteClippingRect);
  // A view narrower than 6 pixels gives a negative width here, which the canvas lays out as 0.
  canvas.render(style, core::rect<s32>(content.UpperLeftCorner.X + 3, content.UpperLeftCorner.Y + 3,
                                       content.LowerRightCorner.X - 3, content.LowerRightCorner.Y - 3));
  if (IsVisible) IGUIElement::draw();
}

void HelpView::press(int button) {
  switch (button) {
    case BACK: document.back(); break;
    case FORWARD: document.forward(); break;
    case ZOOM_IN: canvas.zoomIn(); break;
    case ZOOM_OUT: canvas.zoomOut(); break;
    case ZOOM_RESET: canvas.resetZoom(); break;
    default: break;
  }
}

// Every mouse event over the page is the view's; the rest goes to the parent first.
bool HelpView::OnEvent(const SEvent& event) {
  if (event.EventType == EET_MOUSE_INPUT_EVENT) {
    // Passed on wherever the pointer is, so that a release outside the page still ends a drag.
    canvas.processMouse(event.MouseInput);
    const bool parentTook = Parent && Parent->OnEvent(event);
    return getContentRect().isPointInside(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)) || parentTook;
  }
  const bool parentTook = Parent && Parent->OnEvent(event);
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    // Without a bar the entries stay null, and the check keeps a null caller from matching them.
    for (int i = 0; i < BUTTON_COUNT; ++i)
      if (buttons[i] && event.GUIEvent.Caller == buttons[i]) press(i);
  }
  return parentTook;
}
