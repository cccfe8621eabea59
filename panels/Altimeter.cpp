/*
 * Draws a dial with three needles, back to front, and opens the setting dialog on a tap. Each
 * frame render() reads the altitude, remembers the square it draws into and decides once whether
 * the value is current; that decision governs the needles, the setting text and the flag alike.
 * The dial, needles and glass use coordinates relative to the square, while the text and the flag
 * use screen coordinates, so the viewport is switched between them. processEvent() relies on the
 * square the last render() left behind.
 */
#include "Altimeter.h"

#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "IMainMenuPanel.h"
#include "IPageControl.h"
#include "PanelServices.h"
#include "UnitConverter.h"
#include "gaugeGeometry.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelSupport.h"
#include "timing.h"

#include <IVideoDriver.h>

using namespace irr;

namespace {

const video::SColor settingColour(255, 255, 255, 255);
const std::wstring NO_SETTING;

}  // namespace

Altimeter::Altimeter(Context* context, const PanelServices* services, const FlightData* flight, bool preview)
    : AGaugePanel(context, services, flight),
      dial(lazyPanelTexture(context, "media/alt_bg.png")),
      needle10000(lazyPanelTexture(context, "media/alt_10000.png")),
      needle1000(lazyPanelTexture(context, "media/alt_1000.png")),
      needle100(lazyPanelTexture(context, "media/alt_100.png")),
      preview(preview) {}

// Without flight data this is -1 metre converted to the user's unit, not an error signal, so
// callers must judge validity separately, as render() does.
double Altimeter::readAltitude() const {
  const double metres = flight ? flight->derived().indicatedAltitude : -1.0;
  return metres * units::perMetre(units::lengthUnitOf(services->units, units::ALTITUDE, units::METRES));
}

void Altimeter::render(core::rect<int> rect) {
  const AltimeterPointers pointers = altimeterPointers(readAltitude());
  const std::wstring& setting = flight ? flight->derived().altimeterSetting : NO_SETTING;
  // Set before the drawer is checked, so taps are still recognised when nothing can be drawn.
  clickable = makeQuadratic(rect);
  if (!drawer) return;
  const core::dimension2du screenSize = driver->getScreenSize();
  const core::rect<int> screen(0, 0, static_cast<int>(screenSize.Width), static_cast<int>(screenSize.Height));
  driver->setViewPort(clickable);
  const GaugeGeometry gauge = gaugeGeometry(clickable);

  drawer->draw(dial.get(), gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  // Under its flag the pointers give no reading, and the source's name would stand on the flag's.
  const bool current = showsValue(flight, indicatedAltitudeSource(flight), getMilliSecs());
  FlexibleFont* font = context->getFlexibleFont();
  // Cleared in each drawn frame, so that a frame without the text does not leave the previous area
  // behind.
  settingArea = core::rect<int>(0, 0, 0, 0);
  if (current && !preview && font && !setting.empty()) {
    // Between the middle and the numerals below it: a long source name ("GPS/GNSS") is written
    // smaller rather than over the dial's 7 and 3.
    const int r = gauge.face.Width / 2;
    // Centre of the text in screen pixels, a twelfth of the square's height below the middle. With
    // r = 100 the room reaches 40 pixels to each side and 11 up and down (100 / 9 in integers).
    const int cx = (clickable.UpperLeftCorner.X + clickable.LowerRightCorner.X) / 2;
    const int cy = (clickable.UpperLeftCorner.Y + clickable.LowerRightCorner.Y) / 2 + gauge.square.Height / 12;
    const core::rect<int> room(cx - 2 * r / 5, cy - r / 9, cx + 2 * r / 5, cy + r / 9);
    // Dividing by the default scale gives the factor for a size measured at that scale: a fitted
    // scale of 0.6 with a default of 0.8 gives 0.75, so a text 120 wide gets a half width of 45.
    const f32 shrink = fittedTextScale(*font, setting.c_str(), room) / font->getDefaultScale().X;
    const core::dimension2du size = font->getDimension(setting.c_str());
    const int halfWidth = static_cast<int>(size.Width * shrink / 2);
    const int halfHeight = static_cast<int>(size.Height * shrink / 2);
    settingArea = core::rect<int>(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
    // The room is in screen coordinates, so the text needs the full-screen viewport; the square's
    // is put back for the needles and the glass.
    driver->setViewPort(screen);
    drawFittedText(font, setting.c_str(), room, settingColour, true, true);
    driver->setViewPort(clickable);
  }
  if (current) {
    // Each unit of a pointer turns its needle by 36 degrees, ten units making a full turn: 2.5
    // gives -90. The 100 needle is drawn last and so lies on top.
    drawer->draw(needle10000.get(), gauge.centre, gauge.face, -36.0f * pointers.p10000, GAUGE_PIVOT_MIDDLE);
    drawer->draw(needle1000.get(), gauge.centre, gauge.face, -36.0f * pointers.p1000, GAUGE_PIVOT_MIDDLE);
    drawer->draw(needle100.get(), gauge.centre, gauge.face, -36.0f * pointers.p100, GAUGE_PIVOT_MIDDLE);
  }
  drawGlass(gauge);
  driver->setViewPort(screen);
  // Drawn after the screen viewport is back, since clickable is in screen coordinates.
  if (!current) drawFailureFlagOver(clickable, L"ALT");
}

bool Altimeter::processEvent(SEvent event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_LEFT_UP) return true;
  const bool inside = clickable.isPointInside(core::vector2d<int>(event.MouseInput.X, event.MouseInput.Y));
  IMainMenuPanel* menu = services->pages ? services->pages->getMainMenu() : nullptr;
  if (inside && menu) menu->showAltimeterSettings();
  return true;
}
