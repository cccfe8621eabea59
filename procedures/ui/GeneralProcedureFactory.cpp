/*
 * Keeps the general flight values of new procedures, lets the pilot edit them in a modal dialog
 * and draws the preview of an offer. The values start from built-in defaults and the current
 * aircraft's speed, are changed by the dialog as the pilot types, and reach a procedure through
 * writeGeneralValues, which converts the tolerances to metres. The dialog belongs to one screen
 * size and is rebuilt when the screen changes, while the values live on in the factory. Previews
 * read the chart and the flight data afresh on each call, so they keep no state between frames.
 */
#include "GeneralProcedureFactory.h"

#include "CMBox.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlightData.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IChartElement.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "ProcedureDialogLoop.h"
#include "UnitConverter.h"
#include "boxIntersection.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "procedureSettingsRanges.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using irr::core::rect;
using irr::core::vector2d;

namespace {

// The most elements a name search lists.
constexpr int MOST_MATCHES = 10;
// The icon's side is this share of the preview's mean side.
constexpr double ICON_SHARE = 0.2;

}  // namespace

// The dialog is built before the standard values are set, because setGeneralStandardValues also
// writes them into the boxes and skips that step while there is no dialog.
GeneralProcedureFactory::GeneralProcedureFactory(ProcedureFactoryServices services) : services(std::move(services)) {
  initScreenRelated();
  // The parameter hides the member of the same name and has been moved from, so the member must be
  // reached through this.
  if (this->services.driver && !this->services.planeTexturePath.empty()) {
    planeTexture = this->services.driver->getTexture(this->services.planeTexturePath.c_str());
  }
  setGeneralStandardValues();
}

GeneralProcedureFactory::~GeneralProcedureFactory() = default;

// Without a context or a device it returns early: the dialog stays null and generalDialog then
// returns false at once. The screen rectangle is set before the dialog because the dialog is laid
// out from it.
void GeneralProcedureFactory::initScreenRelated() {
  Context* context = services.context;
  if (!context || !context->getIrrlichtDevice()) return;
  const irr::core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  screenRect = rect<int>(0, 0, static_cast<int>(size.Width), static_cast<int>(size.Height));
  dialog = std::make_unique<GeneralProcedureDialog>(context->getIrrlichtDevice()->getGUIEnvironment(), context->skin,
                                                    screenRect, context->getRecommendedButtonHeight());
}

void GeneralProcedureFactory::OnScreenChanged() {
  // Dropped first so that the old window is gone before the new one is built; the assignment in
  // initScreenRelated alone would build the new window while the old one still existed.
  dialog.reset();
  initScreenRelated();
}

// Only the tolerances change unit: the standard 50 ft become 15.24 m. Turn rate and ground speed
// pass on in degrees per second and knots.
void GeneralProcedureFactory::writeGeneralValues(ProcedureSettings& settings) {
  settings.targetTurnRate = values.targetTurnRate;
  settings.targetGroundSpeed = values.targetGroundSpeed;
  settings.positionTolerance = values.positionToleranceFeet * units::METRES_PER_FOOT;
  settings.altitudeTolerance = values.altitudeToleranceFeet * units::METRES_PER_FOOT;
  settings.checkAltitude = true;
  settings.checkCourse = true;
  settings.checkGroundSpeed = false;
}

void GeneralProcedureFactory::setGeneralStandardValues() {
  // Every field goes back to its default first, so earlier edits by the pilot are replaced as
  // well, not just the ground speed.
  values = GeneralProcedureValues();
  IAircraftManager* profiles = services.aircraft;
  IAircraft* current = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr;
  // A profile without the speed (negative) or with none a course can be planned for (a missing
  // Vno reads 0) keeps the standard speed.
  if (current && GROUND_SPEED_RANGE.holds(current->getVno())) values.targetGroundSpeed = current->getVno();
  if (dialog) dialog->show(values);
}

bool GeneralProcedureFactory::generalDialog() {
  // Opened from within itself (its help, say) it is already running: no second loop over it.
  if (!dialog || dialog->getWindow()->isVisible()) return false;
  GeneralProcedureDialog* shown = dialog.get();
  ProcedureDialogLoop loop(services.context, services.pages, services.forms);
  enum { LEFT = 0, FINISHED = 1 };
  const int result = loop.run(
      shown->getWindow(), screenRect, shown->getBackButton(),
      [&](const irr::SEvent::SGUIEvent& event) {
        if (event.EventType == irr::gui::EGET_EDITBOX_CHANGED) {
          // An accepted number enters the values with the keystroke, not on Finish. Back therefore
          // undoes nothing, and the two ways out differ only in the result returned.
          const std::wstring refusal = shown->takeOver(event.Caller, values);
          if (!refusal.empty()) tellPilot(refusal);
        }
        if (event.EventType != irr::gui::EGET_BUTTON_CLICKED) return ProcedureDialogLoop::GO_ON;
        if (event.Caller == shown->getBackButton()) return static_cast<int>(LEFT);
        if (event.Caller == shown->getFinishButton()) return static_cast<int>(FINISHED);
        if (event.Caller == shown->getHelpButton()) loop.showHelp("GeneralProcedureSettings.hti");
        return ProcedureDialogLoop::GO_ON;
      },
      LEFT);
  // A screen change may have rebuilt the dialog meanwhile: only the one still there is touched.
  if (dialog.get() == shown) shown->showValuesInForce(values);
  return result == FINISHED;
}

void GeneralProcedureFactory::showMessageBox(const std::wstring& text) const {
  // Logged before the device is looked up, so the text is kept even when no box can be shown.
  // Passing it as an argument keeps a percent sign in it from being read as a format.
  diag("%s\n", convertWStringToUtf8String(text).c_str());
  irr::IrrlichtDevice* device = services.context ? services.context->getIrrlichtDevice() : nullptr;
  if (!device) return;
  new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_UPPERLEFT,
            irr::gui::EGUIA_UPPERLEFT);
}

bool GeneralProcedureFactory::presentHeading(double& heading) const {
  const Heading_Data* record = services.flight ? services.flight->heading() : nullptr;
  if (record) heading = record->heading;
  return record != nullptr;
}

bool GeneralProcedureFactory::presentPosition(ChartPosition& position) const {
  const Position_Data* record = services.flight ? services.flight->position() : nullptr;
  // Longitude comes first in a chart position.
  if (record) position = {record->longitude, record->latitude};
  return record != nullptr;
}

void GeneralProcedureFactory::findMatchingElements(irr::gui::IGUIEditBox* box, irr::gui::IGUIListBox* list,
                                                   std::list<int>& indexes) {
  IChartElementSource* source = chart();
  // Leaving here keeps both the indexes and the list as they were; they are replaced only once a
  // search can run.
  if (!box || !list || !source || !services.findByName) return;
  const std::string query = convertStringToUpper(convertWStringToUtf8String(box->getText()));
  indexes = services.findByName(query, MOST_MATCHES);
  // unique() drops only neighbouring duplicates, so the sort has to come first: 7, 3, 7 becomes 3,
  // 7, 7 and then 3, 7.
  indexes.sort();
  indexes.unique();
  list->clear();
  // This fallback lives on the stack for the whole method because converter may point to it
  // throughout the loop below.
  units::UnitConverter aviation(true);
  units::UnitConverter* converter = services.units ? services.units : &aviation;
  for (const int index : indexes) {
    if (IChartElement* element = source->getChartElement(index)) {
      list->addItem(convertUtf8ToWString(element->getIndicatedLabel(true, converter)).c_str());
    }
  }
}

void GeneralProcedureFactory::renderPreview(IndicatedProcedure* offer, rect<int> area) {
  IChartElementSource* source = chart();
  IChartElement* element = offer && source ? source->getChartElement(offer->chartIndex) : nullptr;
  if (!element) return;
  const int type = element->getType();
  // The type is checked before it is used as an index into the renderer array.
  IChartElementRenderer* renderer =
      services.renderers && IChartElement::isType(type) ? services.renderers[type] : nullptr;
  if (!renderer) return;
  const float scale = renderer->renderSketch(element, area);
  // A scale that is not a number cannot place the icon, so the preview ends here.
  if (std::isnan(scale)) return;

  const int x1 = area.UpperLeftCorner.X, y1 = area.UpperLeftCorner.Y;
  const int x2 = area.LowerRightCorner.X, y2 = area.LowerRightCorner.Y;
  // The mean side is the geometric mean of width and height. A preview of 400 by 225 pixels has a
  // mean side of 300, which gives an icon side of 60 and an inset of 43.
  const int side = static_cast<int>(std::sqrt(static_cast<double>((y2 - y1) * (x2 - x1))) * ICON_SHARE);
  // Half the icon's diagonal and a pixel: the whole icon stays inside the preview.
  const int inset = static_cast<int>(std::sqrt(2.0 * side * side) * 0.5 + 1.0);
  const ChartPosition at = element->getPosition();
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // How far the sketch reaches: from the element to its top-left corner moved in by the inset.
  const ChartPosition corner =
      Vector3df642ChartPosition(at, irr::core::vector3d<double>(static_cast<float>(x1 + inset - cx) / scale, 0.0,
                                                                static_cast<float>(y1 + inset - cy) / scale));
  // In a 400 by 225 preview at the origin the centre is (200, 112) and the corner offset (-157,
  // -69) pixels, so the reach is about 171 pixels divided by the scale.
  const double reach = calcDistance2(at, corner);

  ChartPosition aircraft{0, 0};
  // The sketch is already drawn at this point; without a position or a drawer it simply stays
  // without the aircraft.
  if (!presentPosition(aircraft) || !services.drawer) return;
  // Stays 0 when there is no heading record, so the icon is then drawn unrotated.
  double heading = 0.0;
  presentHeading(heading);
  const float rotation = static_cast<float>(-heading);
  vector2d<int> icon;
  if (calcDistance2(at, aircraft) > reach) {
    // Beyond the sketch: on the rim in the aircraft's direction, moved in until the icon fits.
    const double b = calcBearing2(at, aircraft) / DEGREES_PER_RADIAN;
    // Screen y grows downwards, hence the minus: bearing 0 gives (0, -1), straight up, and bearing
    // 90 gives (1, 0), to the right.
    const vector2d<double> toward(std::sin(b), -std::cos(b));
    const vector2d<double> rim =
        boxIntersection(rect<double>(x1, y1, x2, y2), {(x1 + x2) * 0.5, (y1 + y2) * 0.5}, toward);
    // A square reaching one inset to each side of the rim point is cut by the ray back to the
    // centre. For bearing 90 in the 400 by 225 preview the rim point is (400, 112.5) and the icon
    // lands at (357, 112).
    const vector2d<double> inside =
        boxIntersection(rect<double>(rim.X - inset, rim.Y - inset, rim.X + inset, rim.Y + inset), rim, -toward);
    icon.set(static_cast<int>(inside.X), static_cast<int>(inside.Y));
  } else {
    // The offset runs from the element, which sits in the middle of the preview, to the aircraft.
    // Z is negated for the downward screen axis.
    const irr::core::vector3d<double> v = ChartPosition2Vector3df64(at, aircraft, 0.0, DEFAULT_FRAME_HALF_SIZE);
    icon.set(cx + static_cast<int>(scale * v.X), cy + static_cast<int>(-scale * v.Z));
  }
  services.drawer->draw(planeTexture, icon, irr::core::dimension2d<int>(side, side), rotation,
                        vector2d<float>(0.5f, 0.5f));
}
