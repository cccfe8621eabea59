/*
 * Creates seven engine buttons once, then only moves, shows, hides and restyles them. The slot
 * index ties a button to its style name and its click, so both tables must keep the same order.
 * layOut sets places and visibility for a frame, showInfo may then add the information button, and
 * clicked turns an event's caller into a Click and keeps the menu state that the next layOut
 * reads.
 */
#include "MapButtons.h"

#include "Skin.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

namespace {

// The buttons' skin styles, in the order of their clicks (MENU to INFO, DIRECT standing for both
// of its styles).
constexpr const char* STYLES[] = {"mapmenu", "mapsettings", "maphelp", "mapadd", "mapclose", "mapdirect", "mapinfo"};
constexpr MapButtons::Click CLICKS[] = {MapButtons::MENU,  MapButtons::SETTINGS, MapButtons::HELP, MapButtons::ADD,
                                        MapButtons::CLOSE, MapButtons::DIRECT,   MapButtons::INFO};
constexpr int DIRECT_SLOT = 5;
constexpr int INFO_SLOT = 6;
// The row's buttons from the left; those after the first only while the menu is open.
constexpr int ROW_LENGTH = 5;
constexpr int CLOSE_SLOT = 4;

}  // namespace

MapButtons::MapButtons(irr::gui::IGUIEnvironment* gui, const Skin* skin) {
  for (int i = 0; i < COUNT; ++i) {
    const irr::s32 style = skin ? skin->getButtonStyle(STYLES[i]) : -1;
    buttons[i] = gui->addButton({0, 0, 0, 0}, nullptr, style, L"", nullptr);
  }
  // The element ID doubles as the style number: layOut swaps it to turn this button into the
  // procedure button, and clicked reads it back to tell the two apart.
  directStyle = buttons[DIRECT_SLOT]->getID();
  procedureStyle = skin ? skin->getButtonStyle("mapprocedure") : -1;
}

MapButtons::~MapButtons() {
  for (irr::gui::IGUIButton* button : buttons) button->remove();
}

irr::gui::IGUIButton* MapButtons::get(Click which) const {
  for (int i = 0; i < COUNT; ++i) {
    if (CLICKS[i] == which || (which == PROCEDURE && i == DIRECT_SLOT)) return buttons[i];
  }
  return nullptr;
}

void MapButtons::layOut(int screenX, const irr::core::rect<int>& compass, int rowTop, bool freeMode,
                        bool procedurePossible) {
  const int gap = compass.UpperLeftCorner.X;
  const int side = compass.getWidth();
  const int height = compass.getHeight();
  const int top = rowTop + gap;
  for (int i = 0; i < ROW_LENGTH; ++i) {
    // With a gap of 10 and a side of 50 the buttons start 10, 70, 130, 190 and 250 pixels from
    // screenX; the last ends at 300, and a closing gap makes the 310 of rowWidth.
    const int left = screenX + (i + 1) * gap + i * side;
    buttons[i]->setRelativePosition(irr::core::rect<int>(left, top, left + side, top + height));
    const bool shown = i == 0 || (menuOpen && (i != CLOSE_SLOT || freeMode));
    buttons[i]->setVisible(shown);
  }
  irr::gui::IGUIButton* direct = buttons[DIRECT_SLOT];
  direct->setVisible(freeMode);
  if (freeMode) {
    direct->setRelativePosition(irr::core::rect<int>(screenX + gap, top + height, screenX + compass.LowerRightCorner.X,
                                                     top + 2 * height));
    direct->setID(procedurePossible ? procedureStyle : directStyle);
  }
  // Hidden again by each layout, so showInfo has to follow layOut in every frame that needs the
  // button.
  buttons[INFO_SLOT]->setVisible(false);
}

int MapButtons::rowWidth(const irr::core::rect<int>& compass) {
  return (ROW_LENGTH + 1) * compass.UpperLeftCorner.X + ROW_LENGTH * compass.getWidth();
}

void MapButtons::showInfo(const irr::core::rect<int>& at) {
  buttons[INFO_SLOT]->setRelativePosition(at);
  buttons[INFO_SLOT]->setVisible(true);
  // Only horizontal positions are compared, not heights.
  if (at.UpperLeftCorner.X < buttons[CLOSE_SLOT]->getRelativePosition().LowerRightCorner.X) {
    buttons[CLOSE_SLOT]->setVisible(false);
  }
}

void MapButtons::hideAll() {
  for (irr::gui::IGUIButton* button : buttons) button->setVisible(false);
}

MapButtons::Click MapButtons::clicked(const irr::gui::IGUIElement* caller) {
  for (int i = 0; i < COUNT; ++i) {
    if (caller != buttons[i]) continue;
    if (CLICKS[i] == MENU) menuOpen = !menuOpen;
    if (CLICKS[i] == CLOSE) menuOpen = false;
    if (i == DIRECT_SLOT && buttons[i]->getID() == procedureStyle) return PROCEDURE;
    return CLICKS[i];
  }
  return NONE;
}
