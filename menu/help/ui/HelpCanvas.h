#ifndef VANTREL_HELPCANVAS_H
#define VANTREL_HELPCANVAS_H

#include "HelpBox.h"
#include "HelpDocument.h"
#include "HelpPaint.h"
#include "HelpStyle.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <memory>
#include <string>

namespace irr {
class IrrlichtDevice;
}

// Draws the page of a help document once per frame: lays it out again only when the width or the
// style changes, scrolls it by dragging, zooms it in steps of 10 %, and opens a clicked link's page
// before the next frame, so that the page is never replaced while it is drawn. A click counts as
// the events tell it, however short; the frame that shows it asks for the next one, which opens
// the page without waiting for more input.
class HelpCanvas {
 public:
  HelpCanvas(irr::IrrlichtDevice* device, HelpDocument& document);

  // Dragging with the left button scrolls; a drag of more than 5 % of the view's height clicks nothing.
  void processMouse(const irr::SEvent::SMouseInput& mouse);
  // One frame of the page in the rectangle, which also clips it.
  void render(const HelpStyle& style, const irr::core::rect<irr::s32>& rect);

  void zoomIn();
  void zoomOut();
  void resetZoom() { zoom = 0; }
  int getZoom() const { return zoom; }
  // The scroll position as a share of the page's height.
  float getScroll() const { return scroll; }
  double getPageHeight() const { return pageHeight; }
  // The laid-out page; null without one.
  const HelpBox* getRoot() const { return root.get(); }

 private:
  // The left button as the boxes of this frame see it.
  HelpPaint::MouseState takeMouseState();
  void follow(const std::string& page);
  void showDocumentPage();
  irr::core::position2d<irr::s32> pointer() const;

  irr::IrrlichtDevice* device;
  HelpDocument& document;
  std::unique_ptr<HelpBox> root;
  unsigned shownPage = 0;
  int zoom = 0;
  float scroll = 0.0f;
  bool linkPending = false;
  std::string pendingTarget;
  bool leftButtonDown = false;
  // A release that ended a press without a drag, where it happened, until a frame shows it.
  bool clickPending = false;
  irr::core::position2d<irr::s32> clickPoint;
  int dragState = 0;  // 0 none, 1 pressed, 2 dragging
  irr::core::position2d<irr::s32> press;
  irr::core::position2d<irr::s32> lastPointer;
  float pressScroll = 0.0f;
  double pageHeight = 1.0;
  double viewHeight = 1.0;
  HelpStyle layoutStyle;
  int layoutWidth = -1;
  irr::core::rect<irr::s32> layoutRect;
};

#endif
