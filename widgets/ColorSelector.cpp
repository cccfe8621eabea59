/*
 * Lets the user set a colour through four rows, each with a label, an edit box and a slider. The
 * member color holds the value: select copies it into the controls, and processEvent writes a
 * change from either control back to it and to the other control of the row. Nothing here
 * registers for events or drawing, so the owner has to pass events to processEvent and call render
 * for each frame. success tells afterwards whether Ok ended the selection.
 */
#include "ColorSelector.h"

#include "Drawer2D.h"
#include "ICommonAppContext.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "mathUtils.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

// The order must follow the row indices RED, GREEN, BLUE and ALPHA that the arrays share.
const wchar_t* const labelTexts[4] = {L"R: ", L"G: ", L"B: ", L"A: "};

}  // namespace

ColorSelector::ColorSelector(ICommonAppContext* appContext, video::ITexture* backgroundTexture, video::SColor start,
                             bool modal)
    : context(appContext),
      color(start),
      device(appContext->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      environment(device->getGUIEnvironment()),
      screenWidth(driver->getScreenSize().Width),
      screenHeight(driver->getScreenSize().Height),
      background(backgroundTexture) {
  const s32 W = static_cast<s32>(screenWidth);
  const s32 H = static_cast<s32>(screenHeight);
  const s32 ww = std::min(W, 6 * context->getRecommendedButtonWidth());
  const s32 wh = std::min(H, 8 * context->getRecommendedButtonHeight());
  windowRect = core::rect<s32>(W / 2 - ww / 2, H / 2 - wh / 2, W / 2 + ww / 2, H / 2 + wh / 2);
  window = addFramelessWindow(environment, windowRect, WindowDragging::DRAGGABLE, modal);
  buildRows(ww, wh);
  const s32 v = wh - 40;
  okButton = environment->addButton(core::rect<s32>(3 * ww / 5, 6 * v / 7 + 10, 4 * ww / 5, wh - 30), window, -1,
                                    L"Ok", nullptr);
  cancelButton = environment->addButton(core::rect<s32>(ww / 5, 6 * v / 7 + 10, 2 * ww / 5, wh - 30), window, -1,
                                        L"Cancel", nullptr);
  window->setVisible(false);
  window->setDraggable(false);
  // Collected once, so every control has to exist by now; render takes the focus away from
  // elements that are not in the list.
  collectFocusList(window);
}

ColorSelector::~ColorSelector() { window->remove(); }

void ColorSelector::buildRows(s32 ww, s32 wh) {
  // The height v is divided into fourteenths: rows take two with a gap of one, and the
  // constructor's buttons the last two. With wh 400, v is 360, the red row spans 10 to 61, the
  // green one 87 to 138, and the buttons 318 to 370.
  const s32 v = wh - 40;
  const s32 tops[4] = {10, 3 * v / 14 + 10, 3 * v / 7 + 10, 9 * v / 14 + 10};
  const s32 bottoms[4] = {v / 7 + 10, 5 * v / 14 + 10, 4 * v / 7 + 10, 11 * v / 14 + 10};
  for (int i = 0; i < 4; ++i) {
    labels[i] = environment->addStaticText(labelTexts[i], core::rect<s32>(ww / 3, tops[i], 5 * ww / 12, bottoms[i]),
                                           false, false, window, -1, false);
    labels[i]->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
  }
  for (int i = 0; i < 4; ++i) {
    editBoxes[i] =
        environment->addEditBox(L"", core::rect<s32>(5 * ww / 12, tops[i], ww / 2, bottoms[i]), false, window, -1);
  }
  for (int i = 0; i < 4; ++i) {
    sliders[i] =
        environment->addScrollBar(true, core::rect<s32>(ww / 2, tops[i], 11 * ww / 12, bottoms[i]), window, -1);
    sliders[i]->setMin(0);
    sliders[i]->setMax(255);
    sliders[i]->setSmallStep(1);
  }
}

// Goes down the whole tree and so includes children the engine makes itself, such as the arrow
// buttons of the sliders.
void ColorSelector::collectFocusList(gui::IGUIElement* element) {
  focusList.push_back(element);
  for (gui::IGUIElement* child : element->getChildren()) collectFocusList(child);
}

u32 ColorSelector::component(int index) const {
  switch (index) {
    case RED:
      return color.getRed();
    case GREEN:
      return color.getGreen();
    case BLUE:
      return color.getBlue();
    default:
      return color.getAlpha();
  }
}

void ColorSelector::setComponent(int index, u32 value) {
  switch (index) {
    case RED:
      color.setRed(value);
      break;
    case GREEN:
      color.setGreen(value);
      break;
    case BLUE:
      color.setBlue(value);
      break;
    default:
      color.setAlpha(value);
      break;
  }
}

void ColorSelector::select(bool alpha) {
  withAlpha = alpha;
  window->setVisible(true);
  bringToFrontRecursive(window);
  window->setRelativePosition(windowRect);
  window->updateAbsolutePosition();
  // Has to come before the controls are filled, so that they and the preview get the opaque value.
  if (!withAlpha) color.setAlpha(255);
  for (int i = 0; i < 4; ++i) editBoxes[i]->setText(convertToWString(component(i)).c_str());
  for (int i = 0; i < 4; ++i) sliders[i]->setPos(static_cast<s32>(component(i)));
  labels[ALPHA]->setVisible(withAlpha);
  editBoxes[ALPHA]->setVisible(withAlpha);
  sliders[ALPHA]->setVisible(withAlpha);
  success = false;
  environment->setFocus(window);
}

bool ColorSelector::isVisible() const { return window->isVisible(); }

template <typename Control>
int ColorSelector::rowOf(const std::array<Control*, 4>& controls, const gui::IGUIElement* caller) const {
  for (int i = 0; i < 4; ++i) {
    if (controls[i] == caller) return i;
  }
  return -1;
}

// Setting a control from code sends no change event, so this and textTyped do not set each other
// off.
void ColorSelector::sliderMoved(int row) {
  const s32 position = sliders[row]->getPos();
  setComponent(row, static_cast<u32>(position));
  editBoxes[row]->setText(convertToWString(position).c_str());
}

void ColorSelector::textTyped(int row) {
  const int typed = convertWStringTo<int>(editBoxes[row]->getText());
  // A component holds 8 bits: a number beyond them takes the nearest end, as the slider does.
  setComponent(row, static_cast<u32>(std::clamp(typed, 0, 255)));
  // The bar limits the value to its range: for 300 the component and the slider become 255, while
  // the edit box keeps the typed text.
  sliders[row]->setPos(typed);
}

void ColorSelector::processEvent(SEvent event) {
  if (event.EventType != EET_GUI_EVENT) return;
  const gui::IGUIElement* caller = event.GUIEvent.Caller;
  switch (event.GUIEvent.EventType) {
    case gui::EGET_BUTTON_CLICKED:
      if (caller != okButton && caller != cancelButton) return;
      // color keeps its edits after either button; only success tells Ok from Cancel.
      success = caller == okButton;
      window->setVisible(false);
      return;
    case gui::EGET_SCROLL_BAR_CHANGED:
      if (const int row = rowOf(sliders, caller); row >= 0) sliderMoved(row);
      return;
    case gui::EGET_EDITBOX_CHANGED:
      if (const int row = rowOf(editBoxes, caller); row >= 0) textTyped(row);
      return;
    default:
      return;
  }
}

core::rect<s32> ColorSelector::getPreviewRect() const {
  const core::rect<s32>& r = window->getAbsolutePosition();
  const s32 w = r.getWidth();
  const s32 h = r.getHeight();
  // Absolute coordinates, since render draws past the GUI. The height is four sevenths of h - 40,
  // so the area ends level with the blue row: for h 400, 10 + 205 = 215.
  const core::rect<s32> area(r.UpperLeftCorner.X + w / 12, r.UpperLeftCorner.Y + 10, r.UpperLeftCorner.X + w / 4,
                             r.UpperLeftCorner.Y + 10 + (4 * h - 160) / 7);
  return makeXic(area, 1.0f);
}

void ColorSelector::render() {
  if (!window->isVisible()) return;
  const core::rect<s32> square = getPreviewRect();
  // The background goes first so that it shows through a colour whose alpha is below 255.
  if (background) context->getDrawer()->draw(background, square);
  driver->draw2DRectangle(color, square);
  gui::IGUIElement* focus = environment->getFocus();
  // Keeps keyboard input inside the window; no focus at all also counts as outside it.
  if (std::find(focusList.begin(), focusList.end(), focus) == focusList.end()) environment->setFocus(window);
}
