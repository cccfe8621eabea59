/*
 * Edits the sea-level pressure setting that the sensor hub holds, so the window keeps no copy of
 * it. update() runs each frame, picks automatic or manual mode from the check box and the
 * available pressure, hands the mode to the hub and shows the rows that belong to it. Step buttons
 * reach updateFallbackIndication() through processEvent(), which writes the new value to the hub
 * and to both labels. show() reports the window's height to the panel messages, and OK clears it
 * again.
 */
#include "AltimeterSettingWindow.h"

#include "Context.h"
#include "FlightData.h"
#include "IAltimeterSetting.h"
#include "IPanelMessages.h"
#include "MenuServices.h"
#include "convertTo.h"
#include "units.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <cmath>

using namespace irr;

namespace {

// The steps of the buttons in hPa; the inch steps are exact hundredths and tenths of an inch.
const std::pair<const char*, double> steps[] = {
    {"bmuchless", -10.0},
    {"bless", -1.0},
    {"bmore", 1.0},
    {"bmuchmore", 10.0},
    {"bmuchlessHg", -0.1 / units::INCHES_OF_MERCURY_PER_HECTOPASCAL},
    {"blessHg", -0.01 / units::INCHES_OF_MERCURY_PER_HECTOPASCAL},
    {"bmoreHg", 0.01 / units::INCHES_OF_MERCURY_PER_HECTOPASCAL},
    {"bmuchmoreHg", 0.1 / units::INCHES_OF_MERCURY_PER_HECTOPASCAL},
};

// Accepts null, so callers can pass the result of a layout lookup straight in.
void setVisible(gui::IGUIElement* element, bool visible) {
  if (element) element->setVisible(visible);
}

void setText(gui::IGUIElement* element, const std::wstring& text) {
  if (element) element->setText(text.c_str());
}

}  // namespace

AltimeterSettingWindow::AltimeterSettingWindow(Context* context, const MenuServices& services,
                                               const core::rect<int>& area)
    : sensors(services.altimeter),
      flight(services.flight),
      messages(services.messages),
      layout(context, "media/GUI/qnh.gui", area, LayoutWindow::Placement::Margin, false) {
  layout.getWindow()->setDraggable(false);
  // A step of 0 leaves the setting as it is and only fills the two labels.
  updateFallbackIndication(0);
}

std::wstring AltimeterSettingWindow::hectopascalText(double hPa) {
  // Adding a half before cutting rounds to the nearest whole: 1013.25 becomes 1013.75 and then
  // 1013, while 1013.5 becomes 1014.
  return std::to_wstring(static_cast<long>(std::trunc(hPa + 0.5))) + L" mbars";
}

std::wstring AltimeterSettingWindow::inchesText(double hPa) {
  return roundToString<wchar_t>(hPa * units::INCHES_OF_MERCURY_PER_HECTOPASCAL, 2) + L" Hg";
}

bool AltimeterSettingWindow::isVisible() const { return layout.getWindow()->isVisible(); }

void AltimeterSettingWindow::show() {
  // The box starts from the hub's mode, because update() will write the box's state back to the
  // hub.
  if (gui::IGUICheckBox* automatic = layout.checkBox("cautoQnh"))
    automatic->setChecked(!sensors || !sensors->getForceAltimeterFallback());
  gui::IGUIWindow* window = layout.getWindow();
  window->setVisible(true);
  window->getParent()->bringToFront(window);
  const core::rect<int>& r = window->getAbsolutePosition();
  if (messages) messages->updateNonMessageYArea(r.UpperLeftCorner.Y, r.LowerRightCorner.Y);
  updateFallbackIndication(0);
}

void AltimeterSettingWindow::update() {
  if (!isVisible() || !sensors) return;
  gui::IGUICheckBox* automatic = layout.checkBox("cautoQnh");
  const bool hasPressure = flight && flight->suitablePressure();
  setVisible(automatic, hasPressure);
  // Unticking it here means manual mode stays in force after the pressure returns, until the user
  // ticks the box again.
  if (automatic && !hasPressure) automatic->setChecked(false);
  const bool manual = !hasPressure || !automatic || !automatic->isChecked();
  sensors->setForceAltimeterFallback(manual);
  setVisible(layout.text("tcurAlt"), !manual);
  for (const char* id : {"tfallback", "tfallbackValue", "tfallbackValueHg"}) setVisible(layout.text(id), manual);
  for (const auto& [id, step] : steps) setVisible(layout.button(id), manual);
  gui::IGUICheckBox* satellite = layout.checkBox("cuseGNSS");
  const bool offerSatellite = manual && hasPressure;
  setVisible(satellite, offerSatellite);
  // Handed over only while the choice is offered; otherwise the hub keeps the last one.
  if (satellite && offerSatellite) sensors->setForceGNSSAltitude(satellite->isChecked());
  if (manual) return;
  // The hub derived it anew when the mode above changed it.
  const double p = flight->derived().seaLevelPressure;
  setText(layout.text("tcurAlt"), L"=> resulting QNH/Altimeter setting: " + roundToString<wchar_t>(p, 0) + L" mbars, " +
                                      roundToString<wchar_t>(p * units::INCHES_OF_MERCURY_PER_HECTOPASCAL, 2) + L" Hg");
}

bool AltimeterSettingWindow::processEvent(const SEvent::SGUIEvent& event) {
  if (event.EventType != gui::EGET_BUTTON_CLICKED || !event.Caller || !isVisible()) return false;
  for (const auto& [id, step] : steps) {
    if (event.Caller != layout.button(id)) continue;
    updateFallbackIndication(step);
    return true;
  }
  if (event.Caller != layout.button("bok")) return false;
  layout.getWindow()->setVisible(false);
  if (messages) messages->clearNonMessageYArea();
  return true;
}

void AltimeterSettingWindow::updateFallbackIndication(double step) {
  if (!sensors) return;
  // The setting is kept in hPa whichever button was used: 0.01 inch adds about 0.34 hPa, so
  // 1013.25 becomes 1013.59 and shows as 1014 mbars and 29.93 Hg.
  const double pressure = sensors->getFallbackSeaLevelPressure() + step;
  sensors->setFallbackSeaLevelPressure(pressure);
  setText(layout.text("tfallbackValue"), hectopascalText(pressure));
  setText(layout.text("tfallbackValueHg"), inchesText(pressure));
}
