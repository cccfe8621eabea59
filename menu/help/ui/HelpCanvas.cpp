#include "HelpCanvas.h"

#include "FlexibleFont.h"
#include "redrawRequest.h"

#include <ICursorControl.h>
#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// Far beyond what a reader zooms, and short of sizes the font cannot measure.
constexpr int MAX_ZOOM = 20;

double atLeastHalf(double height) { return std::fabs(height) < 0.5 ? 1.0 : height; }

}  // namespace

HelpCanvas::HelpCanvas(IrrlichtDevice* device, HelpDocument& document) : device(device), document(document) {}

void HelpCanvas::zoomIn() { zoom = std::min(zoom + 1, MAX_ZOOM); }

void HelpCanvas::zoomOut() { zoom = std::max(zoom - 1, -MAX_ZOOM); }

void HelpCanvas::processMouse(const SEvent::SMouseInput& mouse) {
  leftButtonDown = (mouse.ButtonStates & EMBSM_LEFT) != 0;
  lastPointer = core::position2d<s32>(mouse.X, mouse.Y);
  if (mouse.Event == EMIE_LMOUSE_PRESSED_DOWN) {
    dragState = 1;
    press = lastPointer;
    pressScroll = scroll;
  } else if (mouse.Event == EMIE_LMOUSE_LEFT_UP) {
    if (dragState == 1) {
      clickPending = true;
      clickPoint = lastPointer;
    }
    dragState = 0;
  } else if (mouse.Event == EMIE_MOUSE_MOVED && dragState > 0) {
    // The page follows the pointer; its top stays at or above the view's top and its bottom at or
    // below the view's bottom, so a page shorter than the view does not move.
    const double dy = press.Y - mouse.Y;
    const float most = static_cast<float>((pageHeight - viewHeight) / pageHeight);
    scroll = std::max(0.0f, std::min(most, static_cast<float>(dy / pageHeight + pressScroll)));
    if (std::fabs(dy) > 0.05 * viewHeight) dragState = 2;
  }
}

// A click is seen by exactly one frame, at the place of its release; a press held without a drag
// draws the link under it pressed.
HelpPaint::MouseState HelpCanvas::takeMouseState() {
  if (clickPending) {
    clickPending = false;
    return HelpPaint::CLICKED;
  }
  return leftButtonDown && dragState == 1 ? HelpPaint::HELD : HelpPaint::UP;
}

void HelpCanvas::follow(const std::string& page) {
  linkPending = true;
  pendingTarget = page;
  requestRedraw();
}

void HelpCanvas::showDocumentPage() {
  shownPage = document.getPageCount();
  root.reset();
  if (document.getRoot()) root = std::make_unique<HelpBox>(*document.getRoot(), device, document.getFolder());
  scroll = 0.0f;
  dragState = 0;
  layoutWidth = -1;
}

core::position2d<s32> HelpCanvas::pointer() const {
  gui::ICursorControl* cursor = device->getCursorControl();
  return cursor ? cursor->getPosition() : lastPointer;
}

void HelpCanvas::render(const HelpStyle& style, const core::rect<s32>& rect) {
  const HelpPaint::MouseState mouseState = takeMouseState();
  if (linkPending) {
    linkPending = false;
    document.gotoFile(pendingTarget);
  }
  if (document.getPageCount() != shownPage) showDocumentPage();
  if (!root) return;

  HelpStyle effective = style;
  if (effective.font)
    effective.scale = static_cast<float>(effective.font->getDefaultScale().X * std::pow(1.1, zoom));
  const int width = std::max(0, rect.getWidth());
  if (layoutWidth != width || effective != layoutStyle) {
    layoutRect = root->layout(effective, width);
    layoutWidth = width;
    layoutStyle = effective;
  }

  const float h = static_cast<float>(layoutRect.getHeight());
  const float top = static_cast<float>(rect.UpperLeftCorner.Y) - scroll * h;
  HelpPaint paint;
  paint.driver = device->getVideoDriver();
  paint.skin = device->getGUIEnvironment()->getSkin();
  paint.clip = rect;
  paint.mouseState = mouseState;
  paint.pointer = mouseState == HelpPaint::CLICKED ? clickPoint : pointer();
  paint.follow = [this](const std::string& page) { follow(page); };
  root->render(paint, core::rect<s32>(rect.UpperLeftCorner.X, static_cast<s32>(top), rect.LowerRightCorner.X,
                                      static_cast<s32>(top + h)));
  pageHeight = atLeastHalf(h);
  viewHeight = atLeastHalf(rect.getHeight());
}
