/*
 * Turns the runways of an airport into approach offers, lets the pilot adjust one in a dialog and
 * builds the approach from what the dialog then holds. setup takes the runway end and the
 * elevation, fills the boxes from a profile and runs the loop; Create afterwards reads the same
 * list and boxes through getValues, so it belongs after an accepted setup. The list's rows, the
 * profiles and the descent rate are shared by these steps. Saved approaches skip the dialog and
 * are built straight from the file, while the preview works from the offer's parameters alone.
 */
#include "ApproachProcedureFactory.h"

#include "AirportElement.h"
#include "AirportSketch.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FinalApproach.h"
#include "IChartElementSource.h"
#include "IniFile.h"
#include "LongFinalProfile.h"
#include "NumberEditBox.h"
#include "ProcedureDialogLoop.h"
#include "Runway.h"
#include "TrafficPatternApproach.h"
#include "TrafficPatternProfile.h"
#include "approachDescent.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "runwayThresholds.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// The arrow's side is this share of the preview's mean side.
constexpr double ARROW_SHARE = 0.2;
const core::vector2d<float> ARROW_PIVOT(0.5f, -0.2f);

// Null without a chart, and also when the element at the index is missing or is no airport,
// because dynamic_cast then gives null.
AirportElement* airportOf(IChartElementSource* chart, int index) {
  return chart ? dynamic_cast<AirportElement*>(chart->getChartElement(index)) : nullptr;
}

// Double arrows mark the large step and single arrows the small one; note that the large step
// comes first in the parameters.
NumberEditBox* addBox(gui::IGUIEnvironment* environment, gui::IGUIElement* parent, const core::rect<int>& area,
                      int min, int max, int largeStep, int step, int value) {
  NumberEditBox* box = addNumberEditBox(environment, parent, area, area.getHeight(), min, max, largeStep, step, value, -1);
  box->getLargeDecrementButton()->setText(L"<<");
  box->getDecrementButton()->setText(L"<");
  box->getLargeIncrementButton()->setText(L">>");
  box->getIncrementButton()->setText(L">");
  box->getStaticText()->setDrawBackground(false);
  return box;
}

}  // namespace

// The profiles must be in place before initScreenRelated, which fills the list from them. Their
// order here is the order of the rows, and row 0 is what setup selects first.
ApproachProcedureFactory::ApproachProcedureFactory(ProcedureFactoryServices services)
    : GeneralProcedureFactory(std::move(services)) {
  profiles.push_back(std::make_unique<LongFinalProfile>(10));
  profiles.push_back(std::make_unique<LongFinalProfile>(5));
  profiles.push_back(std::make_unique<TrafficPatternProfile>(true));
  profiles.push_back(std::make_unique<TrafficPatternProfile>(false));
  initScreenRelated();
  // The parameter hides the member of the same name and was moved from above, hence
  // this->services.
  if (this->services.driver && !this->services.runwayArrowTexturePath.empty()) {
    arrowTexture = this->services.driver->getTexture(this->services.runwayArrowTexturePath.c_str());
  }
}

// The number boxes are children of the window, which the layout window removes.
ApproachProcedureFactory::~ApproachProcedureFactory() = default;

// Clears the box pointers first, because the window that owned the boxes may be gone by now. Each
// early return then leaves them null, which selectProfile, updateDescentRate and getValues test
// for.
void ApproachProcedureFactory::initScreenRelated() {
  distanceBox = altitudeBox = nullptr;
  Context* context = services.context;
  if (!context || !context->getIrrlichtDevice()) return;
  dialog = std::make_unique<ProcedureLayoutWindow>(context, "approach", getScreenRect());
  // Later code uses these elements without a null check, so a layout that lacks one makes the
  // whole dialog unusable and setup refuses to run.
  usable = dialog->provides({"lprofiles", "bback", "bhelp", "bnext", "binsert", "tdescentrate"});
  if (!usable) return;
  dialog->styleButton("bback", "cancellation");
  dialog->styleButton("bnext", "confirmation");
  dialog->styleButton("binsert", "confirmation");
  auto* list = dialog->get<gui::IGUIListBox>("lprofiles");
  // A row's number is the profile's index; selectProfile and Create rely on that.
  for (const auto& profile : profiles) list->addItem(profile->getLabel().c_str());
  list->setItemHeight(
      std::max(dialog->element("bnext")->getRelativePosition().getHeight(), context->getRecommendedButtonHeight()));
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // The final's length runs from 0 to 50 NM in steps of 1 or 5, the fix's altitude from -2000 to
  // 30000 feet in steps of 100 or 1000. The starting values 10 and 5000 are overwritten when setup
  // selects a profile.
  distanceBox = addBox(environment, dialog->getWindow(), dialog->special("sfinal"), 0, 50, 5, 1, 10);
  altitudeBox = addBox(environment, dialog->getWindow(), dialog->special("saltitude"), -2000, 30000, 1000, 100, 5000);
}

// The old dialog goes before the new one is built: initScreenRelated can return early, and the old
// window would otherwise stay while the box pointers are already null.
void ApproachProcedureFactory::OnScreenChanged() {
  GeneralProcedureFactory::OnScreenChanged();
  dialog.reset();
  initScreenRelated();
}

bool ApproachProcedureFactory::areProceduresPossible(IChartElement* element) {
  return element && element->getType() == IChartElement::AIRPORT;
}

// An airport with two runways gives four offers: runway 0 first end, runway 0 second end, then the
// same for runway 1. The index travels as text in the parameters and is turned back into a number
// by chooseRunway and renderPreview.
std::list<IndicatedProcedure> ApproachProcedureFactory::getPossibleProcedures(IChartElement* element,
                                                                              int chartIndex) {
  auto* airport = areProceduresPossible(element) ? dynamic_cast<AirportElement*>(element) : nullptr;
  if (!airport) return {};
  std::list<IndicatedProcedure> offers;
  for (size_t i = 0; i < airport->runways.size(); ++i) {
    for (const bool firstEnd : {true, false}) {
      offers.push_back(IndicatedProcedure{chartIndex, "RWY " + AApproach::designatorOf(airport->runways[i], firstEnd) + " Approach",
                                          this,
                                          {{"RWY", std::to_string(i)}, {"otherSide", firstEnd ? "0" : "1"}}});
    }
  }
  return offers;
}

// Without "RWY" the offer means runway 0, and without "otherSide", or with a value other than "0",
// the second end. The index is checked before the selection is touched, so a refused offer leaves
// the earlier selection as it was. An airport without runways refuses even index 0.
bool ApproachProcedureFactory::chooseRunway(const IndicatedProcedure& offer, const AirportElement& airport) {
  const auto found = offer.parameters.find("RWY");
  const int runway = found == offer.parameters.end() ? 0 : convertStringTo<int>(found->second);
  if (runway < 0 || runway >= static_cast<int>(airport.runways.size())) return false;
  const auto side = offer.parameters.find("otherSide");
  selectedRunway.airportIndex = offer.chartIndex;
  selectedRunway.runwayIndex = runway;
  selectedRunway.firstEnd = side != offer.parameters.end() && side->second == "0";
  selectRunwayDirection(&airport.runways[static_cast<size_t>(runway)], selectedRunway.firstEnd,
                        selectedRunway.runwayBearing);
  return true;
}

// Everything that can refuse the offer comes before the dialog is filled. The handler's return
// value decides what follows: GO_ON keeps the dialog open, while the other values are the answer
// to the caller.
int ApproachProcedureFactory::setup(IndicatedProcedure& offer, IChartElement* element) {
  // Asked again from within its own loop it is already running: no second loop over it.
  if (!dialog || !usable || dialog->getWindow()->isVisible()) return NO_PROCEDURE;
  // The caller's element is preferred; when it is null or no airport, the chart is asked for the
  // element the offer was made for.
  auto* airport = dynamic_cast<AirportElement*>(element);
  if (!airport) airport = airportOf(chart(), offer.chartIndex);
  if (!airport) return NO_PROCEDURE;
  // The fix's altitude and the descent rate are both reckoned from the elevation, so the marker
  // for an unknown one must not get that far.
  if (airport->elevation == AirportElement::UNKNOWN_ELEVATION) {
    showMessageBox(L"Error: Unknown elevation.");
    return NO_PROCEDURE;
  }
  if (!chooseRunway(offer, *airport)) {
    diag("Approach offer of runway %s refused: airport %d has %zu runways\n",
         offer.parameters["RWY"].c_str(), offer.chartIndex, airport->runways.size());
    return NO_PROCEDURE;
  }
  // Must be set before selectProfile, which uses it to work out the altitude of the fix.
  elevationFeet = airport->elevation;
  dialog->get<gui::IGUIListBox>("lprofiles")->setSelected(0);
  selectProfile(0);
  setGeneralStandardValues();
  ProcedureLayoutWindow* shown = dialog.get();
  ProcedureDialogLoop loop(services.context, services.pages, services.forms);
  return loop.run(
      shown->getWindow(), getScreenRect(), shown->get<gui::IGUIButton>("bback"),
      [&](const SEvent::SGUIEvent& event) {
        // Choosing a row loads that profile's defaults and so discards numbers the pilot has
        // entered in the boxes.
        if (event.EventType == gui::EGET_LISTBOX_CHANGED && event.Caller == shown->element("lprofiles")) {
          const int row = shown->get<gui::IGUIListBox>("lprofiles")->getSelected();
          if (row >= 0) selectProfile(row);
        }
        // A changed distance keeps the rate and moves the altitude; a changed altitude keeps the
        // distance and gives a new rate.
        if (event.EventType == gui::EGET_COUNT && event.Caller == distanceBox) followDistance();
        if (event.EventType == gui::EGET_COUNT && event.Caller == altitudeBox) updateDescentRate();
        // The list and box events have to be handled above this line, since from here on only
        // button clicks pass.
        if (event.EventType != gui::EGET_BUTTON_CLICKED) return ProcedureDialogLoop::GO_ON;
        if (event.Caller == shown->element("bback")) return static_cast<int>(NO_PROCEDURE);
        // Help does not return, so it falls through to GO_ON and the dialog stays open, unlike the
        // other three buttons.
        if (event.Caller == shown->element("bhelp")) loop.showHelp("ApproachProcedure.hti");
        if (event.Caller == shown->element("bnext")) return static_cast<int>(ADD_AFTER_CURRENT);
        if (event.Caller == shown->element("binsert")) return static_cast<int>(INSERT_SHORTEST);
        return ProcedureDialogLoop::GO_ON;
      },
      NO_PROCEDURE);
}

// Does nothing for a row outside the profiles or without a dialog, where the boxes are null.
void ApproachProcedureFactory::selectProfile(int row) {
  if (row < 0 || row >= static_cast<int>(profiles.size()) || !distanceBox) return;
  const unsigned distance = profiles[static_cast<size_t>(row)]->getDistance();
  distanceBox->setValue(static_cast<s32>(distance));
  // Reset before the altitude is worked out, or the rate left by the previous profile or edit
  // would shape the new defaults.
  descentRate = STANDARD_DESCENT_RATE;
  altitudeBox->setValue(fixAltitudeFor(distance, descentRate, elevationFeet));
  updateDescentRate();
}

// Uses the rate last set by selectProfile or updateDescentRate. It needs no null check, because
// only setup's handler calls it and setup turns back without a usable dialog.
void ApproachProcedureFactory::followDistance() {
  altitudeBox->setValue(fixAltitudeFor(distanceBox->getValue(), descentRate, elevationFeet));
}

// descentRateFor gets descentRate itself to fill in. When it returns false the line shows the text
// for no rate instead of a number.
void ApproachProcedureFactory::updateDescentRate() {
  if (!distanceBox || !usable) return;
  const bool rated = descentRateFor(altitudeBox->getValue(), elevationFeet, distanceBox->getValue(), descentRate);
  dialog->element("tdescentrate")->setText((rated ? descentRateLine(descentRate) : noDescentRateLine()).c_str());
}

// The distance and altitude are read from the boxes at the time of the call. Without boxes they
// keep the initial values of ApproachDialogValues.
ApproachDialogValues ApproachProcedureFactory::getValues() const {
  ApproachDialogValues values;
  values.runway = selectedRunway;
  values.elevationFeet = elevationFeet;
  values.descentRate = descentRate;
  if (distanceBox) values.distanceNm = distanceBox->getValue();
  if (altitudeBox) values.altitudeFeet = altitudeBox->getValue();
  return values;
}

// Falls back on row 0, the 10 NM final, when there is no usable dialog or no row is selected, for
// which the list box reports -1.
std::unique_ptr<IProcedure> ApproachProcedureFactory::Create() {
  const int selected = dialog && usable ? dialog->get<gui::IGUIListBox>("lprofiles")->getSelected() : 0;
  const size_t row = selected >= 0 && selected < static_cast<int>(profiles.size()) ? static_cast<size_t>(selected) : 0;
  return profiles[row]->create({chart(), services.messages}, getValues(), this);
}

// The kind is read first, from a key such as "proc[0].appId", because it decides which class reads
// the rest of the entry.
std::unique_ptr<IProcedure> ApproachProcedureFactory::CreateFromIni(IChartElementSource* source, const IniFile& file,
                                                                    const std::string& section, unsigned index) {
  const std::string appId = file.get(section, "proc[" + std::to_string(index) + "].appId");
  const ApproachServices approachServices{source, services.messages};
  std::unique_ptr<AApproach> approach;
  if (appId == FinalApproach::appId) {
    approach = std::make_unique<FinalApproach>(approachServices, file, section, index, this);
  } else if (appId == TrafficPatternApproach::appId) {
    approach = std::make_unique<TrafficPatternApproach>(approachServices, file, section, index, this);
  }
  if (!approach) {
    diag("Saved approach %u of %s left out: no approach of the kind \"%s\"\n", index, section.c_str(), appId.c_str());
    return nullptr;
  }
  // A constructor cannot return null, so an airport or runway end that was not found shows only
  // here. The pilot is told of this case, whereas an unknown kind goes only to the log.
  if (approach->hasRunway()) return approach;
  tellPilot(convertUtf8ToWString(AApproach::NOT_FOUND));
  return nullptr;
}

// The common preview is drawn first so that the arrow lies on top of it. If the texture, drawer,
// sketch or runway is missing, that preview stands without an arrow.
void ApproachProcedureFactory::renderPreview(IndicatedProcedure* offer, core::rect<int> rect) {
  AirportElement* airport = offer ? airportOf(chart(), offer->chartIndex) : nullptr;
  if (!airport) return;
  GeneralProcedureFactory::renderPreview(offer, rect);
  const int runway = convertStringTo<int>(offer->parameters["RWY"]);
  if (!arrowTexture || !services.drawer || !airport->getSketch() || runway < 0 ||
      runway >= static_cast<int>(airport->runways.size())) {
    return;
  }
  // The same rule as in chooseRunway, so the arrow marks the end that setup would select.
  const bool secondEnd = offer->parameters["otherSide"] != "0";
  ChartPosition first{0, 0}, second{0, 0};
  selectAndCorrectThresholdPositions(airport, &airport->runways[static_cast<size_t>(runway)], first, second);
  // Both thresholds become offsets from the airport's position, which lies at the centre of the
  // preview.
  const core::vector3d<double> a = ChartPosition2Vector3df64(airport->position, first, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const core::vector3d<double> b = ChartPosition2Vector3df64(airport->position, second, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const core::vector3d<double>& end = secondEnd ? b : a;
  const float factor = airport->getSketch()->calculatePositionFactor(rect);
  const core::vector2d<int> centre((rect.UpperLeftCorner.X + rect.LowerRightCorner.X) / 2,
                                   (rect.UpperLeftCorner.Y + rect.LowerRightCorner.Y) / 2);
  // Z grows upwards on the preview but screen rows grow downwards, hence the minus. With the
  // centre at (400, 300), a factor of 0.1 and an end at X 500, Z 2000, the arrow goes to (450,
  // 100).
  const core::vector2d<int> at(centre.X + static_cast<int>(end.X * factor), centre.Y + static_cast<int>(-end.Z * factor));
  // A preview of 400 by 225 has an area of 90000 and a mean side of 300, which makes the arrow 60
  // wide and high.
  const int side = static_cast<int>(static_cast<int>(std::sqrt(static_cast<double>(rect.getArea()))) * ARROW_SHARE);
  // The angle runs from the first threshold to the second, negated for the drawer. If the second
  // lies straight along X, atan2 gives 90 degrees and the rotation is -90; landing on the second
  // end turns it by 180 to 90.
  double rotation = -std::atan2(b.X - a.X, b.Z - a.Z) * DEGREES_PER_RADIAN;
  if (secondEnd) rotation = wrap360(rotation + 180.0);
  services.drawer->draw(arrowTexture, at, core::dimension2d<int>(side, side), static_cast<float>(rotation), ARROW_PIVOT);
}
