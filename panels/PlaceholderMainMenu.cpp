#include "PlaceholderMainMenu.h"

#include "Context.h"
#include "PlaceholderPanel.h"
#include "diagnostics.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

PlaceholderMainMenu::PlaceholderMainMenu(Context* context) : context(context) {
  const irr::core::dimension2du screen = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  width = static_cast<int>(screen.Width);
  height = static_cast<int>(screen.Height);
  const int buttonHeight = context->getRecommendedButtonHeight();
  top = context->portrait ? buttonHeight : 0;
  bottom = height - buttonHeight;
}

void PlaceholderMainMenu::render(irr::core::rect<int> rect) {
  if (!visible) return;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  PlaceholderPanel::drawFrame(device, irr::core::rect<int>(0, bottom, width - 1, height - 1), L"Menu");
  // The portrait screen's second bar belongs to the same menu: named once, at the bottom.
  if (top > 0) PlaceholderPanel::drawFrame(device, irr::core::rect<int>(0, 0, width - 1, top), L"");
}

void PlaceholderMainMenu::showAltimeterSettings() { diag("The altimeter setting is not part of this build\n"); }
