/*
 * Reserves the menu's bars on the screen and turns clicks in the bottom one into calls of the
 * entries' functions. The constructor measures the bars once, from the screen size and the button
 * height. Drawing and hit testing both go through entryRect(), so a frame and its click area
 * coincide. While the menu is hidden it neither draws nor consumes input.
 */
#include "PlaceholderMainMenu.h"

#include "Context.h"
#include "PlaceholderPanel.h"
#include "diagnostics.h"
#include "stringUtils.h"

#include <utility>

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

PlaceholderMainMenu::PlaceholderMainMenu(Context* context, Entries entries)
    : context(context), entries(std::move(entries)) {
  const irr::core::dimension2du screen = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  width = static_cast<int>(screen.Width);
  height = static_cast<int>(screen.Height);
  const int buttonHeight = context->getRecommendedButtonHeight();
  // Zero also tells render() that there is no top bar to draw.
  top = context->portrait ? buttonHeight : 0;
  bottom = height - buttonHeight;
}

void PlaceholderMainMenu::render(irr::core::rect<int> rect) {
  if (!visible) return;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  PlaceholderPanel::drawFrame(device, irr::core::rect<int>(0, bottom, width - 1, height - 1), L"Menu");
  // The portrait screen's second bar belongs to the same menu: named once, at the bottom.
  if (top > 0) PlaceholderPanel::drawFrame(device, irr::core::rect<int>(0, 0, width - 1, top), L"");
  for (size_t i = 0; i < entries.size(); ++i)
    PlaceholderPanel::drawFrame(device, entryRect(i), convertStringToWString(entries[i].first).c_str());
}

irr::core::rect<int> PlaceholderMainMenu::entryRect(size_t i) const {
  const int entryWidth = context->getRecommendedButtonWidth();
  // With a button width of 100, entry 2 spans x = 200 to 299, so neighbouring entries share no
  // pixel column.
  const int left = static_cast<int>(i) * entryWidth;
  return irr::core::rect<int>(left, bottom, left + entryWidth - 1, height - 1);
}

bool PlaceholderMainMenu::processEvent(irr::SEvent event) {
  if (!visible || event.EventType != irr::EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != irr::EMIE_LMOUSE_LEFT_UP)
    return true;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entryRect(i).isPointInside({event.MouseInput.X, event.MouseInput.Y})) continue;
    entries[i].second();
    return false;
  }
  return true;
}

void PlaceholderMainMenu::showAltimeterSettings() { diag("The altimeter setting is not part of this build\n"); }
