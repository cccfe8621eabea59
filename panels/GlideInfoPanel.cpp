/*
 * Draws the compact glide read-out and handles the entry of a fixed ratio. Each render() first
 * calls measure(), which samples the speeds, finds the distance to the procedure's location and
 * stores the finished texts; the drawing steps then only place those texts. The ratio button and
 * the dialog are engine GUI elements created once in the constructor, shown and hidden as needed,
 * and removed in the destructor. Clicks reach processEvent(), which changes the entered ratio that
 * the next frame uses.
 */
#include "GlideInfoPanel.h"

#include "Altitude_Data.h"
#include "ButtonTexture.h"
#include "Context.h"
#include "FlexibleFont.h"
#include "GroundSpeed_Data.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IProcedureManager.h"
#include "PanelServices.h"
#include "Position_Data.h"
#include "Skin.h"
#include "StandardDialogs.h"
#include "UnitConverter.h"
#include "VerticalSpeed_Data.h"
#include "convertTo.h"
#include "instrumentValues.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "oneSegmentBackground.h"
#include "panelSupport.h"
#include "timing.h"
#include "units.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// The smallest id from 708639 on that starts three ids no element under the root uses.
s32 freeIds(gui::IGUIEnvironment* gui) {
  gui::IGUIElement* root = gui->getRootGUIElement();
  s32 id = 708639;
  // All three ids must be free, since buildDialog() looks up its elements by them. With 708640 and
  // 708641 taken, the search passes 708639, 708640 and 708641 and ends at 708642.
  while (root->getElementFromId(id, true) || root->getElementFromId(id + 1, true) || root->getElementFromId(id + 2, true))
    ++id;
  return id;
}

// The part of the area between two corners given as fractions of its size. In an area 200 wide
// starting at x = 100, 0.05 to 0.35 runs from 110 to 170.
core::rect<int> share(const core::rect<int>& area, double x0, double y0, double x1, double y1) {
  const double w = area.getWidth();
  const double h = area.getHeight();
  const double x = area.UpperLeftCorner.X;
  const double y = area.UpperLeftCorner.Y;
  return core::rect<int>(static_cast<int>(x + x0 * w), static_cast<int>(y + y0 * h), static_cast<int>(x + x1 * w),
                         static_cast<int>(y + y1 * h));
}

}  // namespace

GlideInfoPanel::GlideInfoPanel(Context* context, const PanelServices* services, const FlightData* flight,
                               video::SColor colour)
    : context(context),
      services(services),
      flight(flight),
      gui(context->getIrrlichtDevice()->getGUIEnvironment()),
      colour(colour) {
  const bool modern = skinModeOf(context) == Skin::MODERN_DARK;
  const s32 style = !modern && context->skin ? context->skin->getButtonStyle("yellowVis") : -1;
  // Size and text are placeholders. The button stays hidden until render() has an area to place it
  // in.
  ratioButton = gui->addButton(core::rect<s32>(0, 0, 10, 10), nullptr, style, L"1:40");
  ratioButton->setVisible(false);
  background = sharedOneSegmentBackground(context);
  // The classic look writes in the complement of the background colour: dark blue (0, 0, 128)
  // gives light yellow (255, 255, 127).
  textColour = modern ? context->skin->getColor(gui::EGDC_BUTTON_TEXT)
                      : video::SColor(255, 255 - colour.getRed(), 255 - colour.getGreen(), 255 - colour.getBlue());
  buildDialog();
}

void GlideInfoPanel::buildDialog() {
  // The ids are needed only to find the three elements inside the new dialog; afterwards the panel
  // works with the stored pointers.
  const s32 id = freeIds(gui);
  ratioDialog = addInputDialog(gui, L"",
                               L"Please enter your inverse glide ratio (e.g. 40 for 1:40) or 0 for your aircraft's default "
                               L"glide ratio:",
                               L"0", true, true, id, id + 1, id + 2);
  ratioEditBox = static_cast<gui::IGUIEditBox*>(ratioDialog->getElementFromId(id, true));
  // Integer input for the input system's filter.
  ratioEditBox->setID(-1);
  okButton = static_cast<gui::IGUIButton*>(ratioDialog->getElementFromId(id + 1, true));
  cancelButton = static_cast<gui::IGUIButton*>(ratioDialog->getElementFromId(id + 2, true));
  // The dialog is built once and kept hidden, so opening it only means making it visible.
  ratioDialog->setVisible(false);
  ratioDialog->setDraggable(false);
}

GlideInfoPanel::~GlideInfoPanel() {
  // The GUI environment holds the elements, not the panel, so without these calls they would stay
  // on the screen's element tree after the panel is gone.
  ratioButton->remove();
  // A modal window sits in the engine's modal screen, which goes with its last child.
  ratioDialog->remove();
}

// The button is an engine element that is drawn apart from the panel, so it must be hidden
// explicitly. The next render() shows it again.
void GlideInfoPanel::OnHideGUI() { ratioButton->setVisible(false); }

bool GlideInfoPanel::processEvent(SEvent event) {
  // The result is true on every path, so other receivers still get the event.
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return true;
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (caller == ratioButton) ratioDialog->setVisible(true);
  if (caller == okButton) {
    // The text is read only on OK. Cancel closes the dialog and leaves the ratio in use as it was.
    userGlideRatio = convertWStringTo<int>(ratioEditBox->getText());
    ratioDialog->setVisible(false);
  }
  if (caller == cancelButton) ratioDialog->setVisible(false);
  return true;
}

int GlideInfoPanel::fixedRatio() const {
  // 0 means nothing was entered and selects the aircraft's ratio, rounded to a whole number: 39.6
  // gives 40.
  if (userGlideRatio != 0) return userGlideRatio;
  IAircraftManager* profiles = services->aircraft;
  IAircraft* aircraft = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr;
  // Without a profile there is no fixed ratio: its texts say so.
  return aircraft ? static_cast<int>(std::round(aircraft->getGlidePerformance().inverseGlideRatio)) : 0;
}

GlideInfoUnits GlideInfoPanel::displayUnits() const {
  GlideInfoUnits units;
  const units::UnitConverter* converter = services->units;
  units.altitudeFactor = units::perMetre(units::lengthUnitOf(converter, units::ALTITUDE, units::FEET));
  const units::SpeedUnit speed = units::speedUnitOf(converter, units::VERTICAL_SPEED, units::FEET_PER_MINUTE);
  // In metres per second the text has one decimal and the factor below is not used.
  units.verticalSpeedInMetres = speed == units::METRES_PER_SECOND;
  units.verticalSpeedFactor = units::UnitConverter::speedFactors[speed][units::METRES_PER_SECOND];
  return units;
}

void GlideInfoPanel::measure() {
  const GroundSpeed_Data* groundSpeed = flight ? supplied(flight, ISensorData::GROUND_SPEED, flight->groundSpeed()) : nullptr;
  const VerticalSpeed_Data* verticalSpeed =
      flight ? supplied(flight, ISensorData::VERTICAL_SPEED, flight->verticalSpeed()) : nullptr;
  const Position_Data* position = flight ? supplied(flight, ISensorData::POSITION, flight->position()) : nullptr;
  const Altitude_Data* altitude = flight ? supplied(flight, ISensorData::ALTITUDE, flight->altitude()) : nullptr;
  // 0 stands for no value: unless both get one, texts() writes "n/a" for the two altitudes.
  double distance = 0.0;
  double height = 0.0;
  IProcedureManager* plan = services->procedures;
  // The distance needs an active procedure and a position. Altitude is required too, so that
  // distance and height are set together or not at all.
  if (plan && plan->hasActiveProcedure() && position && altitude) {
    distance = calcDistance2(plan->getCurrentProcedure()->getLocationPosition(), ChartPosition{position->longitude, position->latitude});
    height = altitude->altitude;
  }
  const bool speeds = groundSpeed && verticalSpeed;
  // Ground speed is converted from knots because the ratio needs both speeds in the same unit.
  // While either is missing, zeros are sampled for both, so the means run down to 0 within 30
  // seconds.
  averages.sample(speeds ? groundSpeed->groundSpeed * units::METRES_PER_SECOND_PER_KNOT : 0.0, speeds ? verticalSpeed->verticalSpeed : 0.0, getSecs());
  // This must follow sample(), whose new means the texts are made from.
  texts = averages.texts(distance, height, fixedRatio(), displayUnits());
}

void GlideInfoPanel::render(core::rect<int> area) {
  // Measuring comes before the background check, so the averages go on even in frames where
  // nothing can be drawn.
  measure();
  if (!drawBackground(area)) return;
  drawTexts(area);
  ratioButton->setVisible(true);
  // The button fills the left cell of the middle row, directly above the altitude computed with
  // its ratio.
  ratioButton->setRelativePosition(share(area, 0.05, 0.35, 0.35, 0.65));
  // Set again in each frame, so a newly entered ratio or a change of aircraft appears at once.
  ratioButton->setText((L"1:" + convertToWString(fixedRatio())).c_str());
}

bool GlideInfoPanel::drawBackground(const core::rect<int>& area) {
  // The modern skin draws its own pane and needs no image; otherwise the shared image is tinted
  // with the panel's colour.
  if (skinModeOf(context) == Skin::MODERN_DARK) {
    context->skin->draw3DSunkenPane(nullptr, context->skin->getColor(gui::EGDC_3D_HIGH_LIGHT), true, true, area);
    return true;
  }
  if (!background || !background->getTexture()) {
    diag("The glide information has no background image.\n");
    return false;
  }
  background->drawButton(area, nullptr, &colour, false);
  return true;
}

void GlideInfoPanel::drawTexts(const core::rect<int>& area) {
  gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  // Without a font only the background, the button and no dividing line appear.
  if (!font) return;
  // Smaller where the panel is too small for the font, rather than cut.
  const auto at = [&](const std::wstring& text, const core::rect<int>& box, bool middle) {
    drawFittedText(font, text.c_str(), box, textColour, true, middle);
  };
  // The headings take the top left and the right column. Below them, the left cells belong to the
  // fixed ratio, the middle cells to the achieved ratio, and the right one to the vertical speed.
  at(L"Glide Ratio /\nGlide Alt.:", share(area, 0.05, 0.05, 0.65, 0.35), false);
  at(L"  Average\nVert. Speed:", share(area, 0.675, 0.05, 0.95, 0.65), false);
  at(texts.altitudeWithFixedRatio, share(area, 0.05, 0.65, 0.35, 0.95), true);
  at(texts.glideRatio, share(area, 0.35, 0.35, 0.65, 0.65), true);
  at(texts.altitudeWithGlideRatio, share(area, 0.35, 0.65, 0.65, 0.95), true);
  at(texts.averageVerticalSpeed, share(area, 0.65, 0.65, 0.95, 0.95), true);
  // Equal left and right fractions give a box of no width, whose corners are the ends of a
  // vertical line between the ratio columns and the vertical speed.
  const core::rect<int> line = share(area, 0.6625, 0.05, 0.6625, 0.95);
  context->getIrrlichtDevice()->getVideoDriver()->draw2DLine(line.UpperLeftCorner, line.LowerRightCorner, textColour);
}
