/*
 * Fetches the drawer, device and driver once for the instruments derived from it and supplies the
 * two drawing steps they share.
 */
#include "AGaugePanel.h"

#include "Context.h"
#include "Drawer2D.h"
#include "failureFlag.h"
#include "gaugeGeometry.h"
#include "panelSupport.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IrrlichtDevice.h>

// The driver is read from the member device, not from the context, so device must stay declared
// before driver in the class: members are initialised in declaration order.
AGaugePanel::AGaugePanel(Context* context, const PanelServices* services, const FlightData* flight)
    : context(context),
      drawer(context->getDrawer()),
      services(services),
      flight(flight),
      device(context->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      glass(lazyPanelTexture(context, "media/gauge_back_alpha.png")) {}

void AGaugePanel::drawGlass(const GaugeGeometry& gauge, irr::core::vector2d<int> at) {
  if (skinModeOf(context) == Skin::MODERN_DARK) return;
  drawer->draw(glass.get(), at, gauge.square, 0.0f, GAUGE_PIVOT_CORNER);
}

void AGaugePanel::drawFailureFlagOver(const irr::core::rect<int>& rect, const wchar_t* label) {
  drawFailureFlag(driver, drawer, skinFontOf(context), rect, label);
}
