/*
 * Provides geometry tests, colour sampling, element-tree walks and event sending on top of
 * Irrlicht's GUI. The overlay tests take a rectangle or a point: for a subtree both forms run
 * through one recursive template, while the single-element forms also require visible ancestors.
 * Keys travel by two routes, either through the device, which leaves it to the engine to find the
 * receiver, or straight to a given element. The functions keep no state between calls.
 */
#include "guiUtilities.h"

#include "IrrCompat.h"

#include <IGUIButton.h>
#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IImage.h>
#include <IMesh.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <type_traits>

using namespace irr;

namespace {

// Strict comparisons keep neighbours apart: spans 0 to 10 and 10 to 20 fail the test 10 < 10, so
// they do not overlap.
bool rectsOverlap(const core::rect<s32>& a, const core::rect<s32>& b) {
  return a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y &&
         a.UpperLeftCorner.X < b.LowerRightCorner.X && b.UpperLeftCorner.X < a.LowerRightCorner.X;
}

bool contains(const core::rect<s32>& r, const core::position2d<s32>& p) {
  return p.X >= r.UpperLeftCorner.X && p.X <= r.LowerRightCorner.X && p.Y >= r.UpperLeftCorner.Y &&
         p.Y <= r.LowerRightCorner.Y;
}

// Shrinks the span [low, high] symmetrically by the excess of its length over the bound's.
bool narrow(s32& low, s32& high, s32 boundLength) {
  // A span from -10 to 110 against a length of 100 has an excess of 20, so each end moves by 10
  // and the span becomes 0 to 100.
  const s32 excess = (high - low) - boundLength;
  if (excess <= 0) return false;
  low += excess >> 1;
  high -= excess >> 1;
  return true;
}

// Moves the span so that it starts at or after boundLow, then so that it ends at or before boundHigh.
void pullInside(s32& low, s32& high, s32 boundLow, s32 boundHigh) {
  // A span from -5 to 15 in a bound from 0 to 100 gives -5 and -85, so only the first move applies
  // and the result is 0 to 20.
  const s32 beforeStart = low - boundLow;
  const s32 afterEnd = high - boundHigh;
  if (beforeStart < 0) {
    low -= beforeStart;
    high -= beforeStart;
  }
  if (afterEnd > 0) {
    low -= afterEnd;
    high -= afterEnd;
  }
}

template <typename Shape>
bool searchChildren(gui::IGUIElement* element, const Shape& shape) {
  for (gui::IGUIElement* child : element->getChildren()) {
    if (!child->isVisible()) continue;
    const core::rect<s32>& r = child->getAbsolutePosition();
    // The choice must be made at compile time, because neither test accepts the other shape as its
    // argument.
    if constexpr (std::is_same_v<Shape, core::rect<s32>>) {
      if (rectsOverlap(shape, r)) return true;
    } else {
      if (contains(r, shape)) return true;
    }
    // The search goes down even when the child itself misses the shape, since a descendant's
    // rectangle may reach outside its parent's.
    if (searchChildren(child, shape)) return true;
  }
  return false;
}

}  // namespace

core::rect<s32> limitRect(core::rect<s32> r, const core::rect<s32>& bound) {
  if (!narrow(r.UpperLeftCorner.X, r.LowerRightCorner.X, bound.getWidth()))
    narrow(r.UpperLeftCorner.Y, r.LowerRightCorner.Y, bound.getHeight());
  pullInside(r.UpperLeftCorner.X, r.LowerRightCorner.X, bound.UpperLeftCorner.X, bound.LowerRightCorner.X);
  pullInside(r.UpperLeftCorner.Y, r.LowerRightCorner.Y, bound.UpperLeftCorner.Y, bound.LowerRightCorner.Y);
  return r;
}

bool isOverlayedBySingleGUIElement(gui::IGUIElement* element, const core::rect<s32>& rect) {
  return irrcompat::isTrulyVisible(element) && rectsOverlap(rect, element->getAbsolutePosition());
}

bool isOverlayedBySingleGUIElement(gui::IGUIElement* element, const core::position2d<s32>& point) {
  return irrcompat::isTrulyVisible(element) && contains(element->getAbsolutePosition(), point);
}

bool isOverlayedByGUIElements(gui::IGUIElement* element, const core::rect<s32>& rect) {
  // The element's own visibility is not checked, so visible children of a hidden element still
  // count.
  return searchChildren(element, rect);
}

bool isOverlayedByGUIElements(gui::IGUIElement* element, const core::position2d<s32>& point) {
  return searchChildren(element, point);
}

video::SColor getInterpolatedColor(const video::IImage* image, double x, double y) {
  // The corners run round the pixel cell in order, so that i + 1, i + 2 and i + 3 modulo 4 name
  // the other three.
  const s32 x0 = static_cast<s32>(x), y0 = static_cast<s32>(y);
  const s32 cornerX[4] = {x0, x0 + 1, x0 + 1, x0};
  const s32 cornerY[4] = {y0, y0, y0 + 1, y0 + 1};
  double distance[4];
  // Multiplying the other distances gives the ratios of inverse distance without dividing by zero.
  // At exactly (2, 3) the distances are 0, 1, 1.41 and 1, so the first corner weighs 1.41, the
  // others 0, and only that pixel contributes.
  for (int i = 0; i < 4; ++i) distance[i] = std::hypot(x - cornerX[i], y - cornerY[i]);
  const core::dimension2du size = image->getDimension();
  double weights = 0.0, channels[4] = {0.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < 4; ++i) {
    if (cornerX[i] < 0 || cornerY[i] < 0 || cornerX[i] >= static_cast<s32>(size.Width) ||
        cornerY[i] >= static_cast<s32>(size.Height))
      continue;
    // Each corner weighs the product of the distances to the other three.
    const double weight = distance[(i + 1) % 4] * distance[(i + 2) % 4] * distance[(i + 3) % 4];
    const video::SColor c = image->getPixel(static_cast<u32>(cornerX[i]), static_cast<u32>(cornerY[i]));
    weights += weight;
    channels[0] += weight * c.getAlpha();
    channels[1] += weight * c.getRed();
    channels[2] += weight * c.getGreen();
    channels[3] += weight * c.getBlue();
  }
  // The sum is 0 when no corner lies inside the image, and also when the point sits exactly on an
  // outside corner: at (-1, 0) the zero distance cancels the weight of pixel (0, 0).
  if (weights <= 0.0) return video::SColor(0);
  return video::SColor(static_cast<u32>(channels[0] / weights), static_cast<u32>(channels[1] / weights),
                       static_cast<u32>(channels[2] / weights), static_cast<u32>(channels[3] / weights));
}

void removeMeshHardwareBuffers(video::IVideoDriver* driver, scene::IMesh* mesh) {
  for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) driver->removeHardwareBuffer(mesh->getMeshBuffer(i));
}

bool showState(IrrlichtDevice* device, const wchar_t* text) {
  // The step runs even when the window is inactive, so system messages are still handled while
  // drawing is skipped.
  const bool running = device->run();
  if (!device->isWindowActive()) return running;
  video::IVideoDriver* driver = device->getVideoDriver();
  irrcompat::beginScene(driver, video::SColor(255, 0, 0, 0));
  drawStateText(device, text);
  driver->endScene();
  return running;
}

void drawStateText(IrrlichtDevice* device, const wchar_t* text) {
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont(gui::EGDF_DEFAULT);
  // Without a default font no text is drawn, and the rest of the frame is unaffected.
  if (font)
    font->draw(text, core::rect<s32>(0, 0, static_cast<s32>(screen.Width), static_cast<s32>(screen.Height)),
               video::SColor(255, 255, 255, 255), true, true, nullptr);
}

// The root itself does not count: asking for it gives false.
bool isInElementTree(const gui::IGUIElement* root, const gui::IGUIElement* wanted) {
  for (const gui::IGUIElement* child : root->getChildren()) {
    if (child == wanted || isInElementTree(child, wanted)) return true;
  }
  return false;
}

// Raising an element only reorders it among its siblings, so every ancestor has to be raised in
// turn. The walk ends at the element without a parent, and a null element does nothing.
void bringToFrontRecursive(gui::IGUIElement* element) {
  for (; element && element->getParent(); element = element->getParent()) element->getParent()->bringToFront(element);
}

void postKeyInput(IrrlichtDevice* device, const SEvent::SKeyInput& key) {
  SEvent event;
  event.EventType = EET_KEY_INPUT_EVENT;
  event.KeyInput = key;
  device->postEventFromUser(event);
}

void postKeyStroke(IrrlichtDevice* device, EKEY_CODE key, wchar_t character, bool control) {
  // Zero-initialising clears shift and whatever else is not set below. The same record then serves
  // for press and release, which differ only in PressedDown.
  SEvent::SKeyInput input{};
  input.Key = key;
  input.Char = character;
  input.Control = control;
  input.PressedDown = true;
  postKeyInput(device, input);
  input.PressedDown = false;
  postKeyInput(device, input);
}

// This bypasses the focus, so the element gets the key even when another one holds it. The element
// is used again for the release and must therefore still exist once it has handled the press.
void sendKeyStroke(gui::IGUIElement* element, EKEY_CODE key) {
  SEvent event;
  event.EventType = EET_KEY_INPUT_EVENT;
  event.KeyInput = SEvent::SKeyInput{};
  event.KeyInput.Key = key;
  event.KeyInput.PressedDown = true;
  element->OnEvent(event);
  event.KeyInput.PressedDown = false;
  element->OnEvent(event);
}

// The GUI environment owns the window, so the caller must not drop the returned pointer. The close
// button is only hidden and remains a child of the window.
gui::IGUIWindow* addFramelessWindow(gui::IGUIEnvironment* environment, const core::rect<s32>& area,
                                    WindowDragging dragging, bool modal, gui::IGUIElement* parent, s32 id) {
  gui::IGUIWindow* window = environment->addWindow(area, modal, L"", parent, id);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(dragging == WindowDragging::DRAGGABLE);
  return window;
}
