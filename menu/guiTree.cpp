/*
 * Searches and reorders the engine's GUI tree and paints a single dimmed frame outside the main
 * loop. The tree functions start from the element they are given and keep no state, so an answer
 * holds for the tree as it stands at the call. Raising a window first runs the modal search from
 * the root. The dimmed frame goes through the modal runner, with content that sets a draw callback
 * alone.
 */
#include "guiTree.h"

#include "Context.h"
#include "FrameGate.h"
#include "IPageFrame.h"
#include "IrrCompat.h"
#include "LambdaModalContent.h"
#include "Skin.h"
#include "runModal.h"

#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace guitree {
namespace {

using irr::gui::IGUIElement;

// The last clause catches a span that encloses the area: 0 to 100 against 20 to 50 has neither end
// within, yet overlaps.
bool overlaps(int lower, int upper, int areaLower, int areaUpper) {
  auto within = [areaLower, areaUpper](int v) { return v >= areaLower && v <= areaUpper; };
  return within(lower) || within(upper) || (lower <= areaLower && upper >= areaUpper);
}

bool isModalScreen(const IGUIElement* element) { return element->getType() == irr::gui::EGUIET_MODAL_SCREEN; }

}  // namespace

bool isThereAModalScreen(const IGUIElement* element) {
  // A hidden element ends the search of its branch, so a modal screen under a hidden parent does
  // not count.
  if (!element->isVisible()) return false;
  if (isModalScreen(element)) return true;
  for (const IGUIElement* child : element->getChildren()) {
    if (isThereAModalScreen(child)) return true;
  }
  return false;
}

void bringToFront(irr::gui::IGUIEnvironment* environment, IGUIElement* element) {
  if (isThereAModalScreen(environment->getRootGUIElement())) return;
  // The climb ends at the root, which has no parent to be raised in.
  for (IGUIElement* child = element; child->getParent(); child = child->getParent())
    child->getParent()->bringToFront(child);
}

bool checkGUIOverlap(const IGUIElement* element, const irr::core::rect<int>& area) {
  if (element->getType() == irr::gui::EGUIET_WINDOW && irrcompat::isTrulyVisible(element)) {
    const irr::core::rect<int> r = element->getRelativePosition();
    return overlaps(r.UpperLeftCorner.X, r.LowerRightCorner.X, area.UpperLeftCorner.X, area.LowerRightCorner.X) &&
           overlaps(r.UpperLeftCorner.Y, r.LowerRightCorner.Y, area.UpperLeftCorner.Y, area.LowerRightCorner.Y);
  }
  for (const IGUIElement* child : element->getChildren()) {
    if (checkGUIOverlap(child, area)) return true;
  }
  return false;
}

void renderAllStuffForMsgs(Context* context, IPageFrame* pages) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  LambdaModalContent dimmed;
  dimmed.onDraw = [device, driver, pages] {
    if (pages) pages->Render();
    device->getGUIEnvironment()->drawAll();
    const irr::core::dimension2du screen = driver->getScreenSize();
    // Black at alpha 0xC0 (192 of 255). Drawn earlier it would miss the page or the GUI, drawn
    // later it would darken the message area too.
    driver->draw2DRectangle(irr::video::SColor(0xC0000000),
                            irr::core::rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
    if (pages) pages->RenderAfterGUI();
  };
  // One pass without events or system step: the step that follows blocks, and the main loop takes
  // the input once it is done.
  ModalLoop loop;
  loop.device = device;
  loop.clear = context->skin ? context->skin->getBackgroundColor() : irr::video::SColor(0xff000000);
  FrameGate frames(device);
  runModalPass(loop, dimmed, frames);
}

}  // namespace guitree
