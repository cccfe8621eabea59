/*
 * Shows the searchlight's buttons and turns their pressed state into control bits. Each
 * OnPostRender compares the buttons with outState, the word last sent, and passes the differing
 * bits to the link; in the other direction applyLightInState changes the look of the light button.
 * A release outside the window or a new screen size sets closeRequested, and OnEvent then tells
 * link.closed and closes. A close() from outside does not call link.closed.
 */
#include "MissionControlGUIElement.h"

#include "Context.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <irrlicht.h>

#include <cmath>
#include <utility>

using namespace irr;

namespace {

// Gives null when the layout lacks the id or uses it for another kind of element; such a button
// counts as not pressed.
gui::IGUIButton* missionButtonOf(const GUI& layout, const char* id) {
  gui::IGUIElement* element = layout.getElement(id);
  return element && element->getType() == gui::EGUIET_BUTTON ? static_cast<gui::IGUIButton*>(element) : nullptr;
}

core::rect<s32> screenRectOf(Context* context) {
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  return {0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height)};
}

}  // namespace

MissionControlGUIElement::MissionControlGUIElement(Context* context_, Link link_)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context_->getIrrlichtDevice()->getGUIEnvironment(),
                       context_->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1,
                       screenRectOf(context_)),
      context(context_),
      link(std::move(link_)) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  IniFile layout;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/MissionControl.gui"), layout);
  screenSize = device->getVideoDriver()->getScreenSize();
  const auto w = static_cast<s32>(screenSize.Width);
  const auto h = static_cast<s32>(screenSize.Height);
  // The side is 0.4 of the geometric mean of width and height: 1600 x 900 gives 0.4 * 1200 = 480,
  // so the area runs from x 1120 to 1600.
  const auto side = static_cast<s32>(0.4 * std::sqrt(static_cast<double>(w) * h));
  const s32 buttonHeight = context->getRecommendedButtonHeight();
  const core::rect<s32> area(w - side, h - buttonHeight - side, w, h - buttonHeight);
  window = addWindowForRatio(Environment, &layout, area, false, Environment->getRootGUIElement(), -1);
  const core::dimension2di extent = window->getRelativePosition().getSize();
  gui = std::make_unique<GUI>(Environment, &layout, core::rect<s32>(0, 0, extent.Width, extent.Height), window, true);
  bretract = missionButtonOf(*gui, "bretract");
  bleft = missionButtonOf(*gui, "bleft");
  bright = missionButtonOf(*gui, "bright");
  bextend = missionButtonOf(*gui, "bextend");
  cslave = gui->getElement("cslave");
  blight = missionButtonOf(*gui, "blight");
  // Without a skin both styles stay -1, and the light button looks the same in either state.
  if (context->skin) {
    bulbStyle = context->skin->getButtonStyle("bulb");
    bulbOffStyle = context->skin->getButtonStyle("bulb-off");
  }
  if (blight) blight->setID(bulbOffStyle);
  window->setDrawTitlebar(false);
  // Created under the root, the window moves under this element here, so that it is removed
  // together with it.
  addChild(window);
  applyLightInState(link.lightInState);
}

MissionControlGUIElement::~MissionControlGUIElement() {
  // The layout's elements go with the window, which is a child of this element.
  gui.reset();
}

gui::IGUIButton* MissionControlGUIElement::getButton(Bit bit) const {
  switch (bit) {
    case LIGHT: return blight;
    case RIGHT: return bright;
    case LEFT: return bleft;
    case EXTEND: return bextend;
    case RETRACT: return bretract;
  }
  return nullptr;
}

void MissionControlGUIElement::applyLightInState(unsigned state) {
  // Only bit 1 counts: the states 2 and 3 show "bulb", 0 and 1 show "bulb-off".
  if (blight) blight->setID((state & 2) ? bulbStyle : bulbOffStyle);
}

void MissionControlGUIElement::close() {
  // remove() gives up the parent's reference, which may be the last one. The extra reference keeps
  // the object alive until remove() has returned; after drop() no member may be touched.
  grab();
  remove();
  drop();
}

void MissionControlGUIElement::sendChangedBits() {
  // Starts from the last word so that bits without a button keep their value. With the light on
  // the word is 1; pressing left makes it 1 + 32 = 33, and only bit 5 is sent.
  uint16_t word = outState;
  for (Bit bit : {LIGHT, RETRACT, LEFT, RIGHT, EXTEND}) {
    gui::IGUIButton* button = getButton(bit);
    const auto mask = static_cast<uint16_t>(1u << bit);
    word = button && button->isPressed() ? static_cast<uint16_t>(word | mask) : static_cast<uint16_t>(word & ~mask);
  }
  if (word == outState) return;
  for (int bit = 0; bit <= 9; ++bit) {
    const bool now = (word >> bit) & 1;
    if (now != static_cast<bool>((outState >> bit) & 1) && link.setLightOutState) link.setLightOutState(bit, now);
  }
  outState = word;
}

void MissionControlGUIElement::keepWindowOnScreen() {
  const core::rect<s32> kept = limitRect(window->getAbsolutePosition(), Environment->getRootGUIElement()->getAbsolutePosition());
  // The limited rectangle is in screen coordinates, while a relative position counts from this
  // element's corner.
  window->setRelativePosition(kept - AbsoluteRect.UpperLeftCorner);
  window->updateAbsolutePosition();
}

void MissionControlGUIElement::OnPostRender(u32 timeMs) {
  sendChangedBits();
  if (isVisible()) gui::IGUIElement::OnPostRender(timeMs);
  keepWindowOnScreen();
  // Only noted here, because removing the element now would change the parent's list of children
  // while it is being walked. The next event that arrives closes it.
  if (context->getIrrlichtDevice()->getVideoDriver()->getScreenSize() != screenSize) closeRequested = true;
}

bool MissionControlGUIElement::OnEvent(const SEvent& event) {
  if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP &&
      !window->getAbsolutePosition().isPointInside(core::position2di(event.MouseInput.X, event.MouseInput.Y)))
    closeRequested = true;
  if (!closeRequested) return false;
  closeRequested = false;
  // Called before close(), which may delete this element and the link with it.
  if (link.closed) link.closed();
  close();
  return true;
}
