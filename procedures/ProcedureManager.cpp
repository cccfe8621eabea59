/*
 * Runs the flight plan: it edits the list of procedures, rebuilds their courses and feeds the
 * active one the aircraft's state each frame. Edits end in calculateCourseList, which tells the
 * panels, gives the tunnel worker the new course and requests the route profile. Update does the
 * frame's work in a fixed order: late course building, guidance, destination messages, tunnel,
 * profile, then the switch to the next procedure. The plan being flown is kept in a file of its
 * own at every change and brought back by restoreActivePlan, apart from the plans saved by name.
 */
#include "ProcedureManager.h"

#include "AirportElement.h"
#include "DirectProcedure.h"
#include "IChartElementSource.h"
#include "IPilotMessages.h"
#include "IProcedureFactory.h"
#include "IUserNotice.h"
#include "TunnelWorker.h"
#include "WaypointElement.h"
#include "aircraftState.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "syncMaybe.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <cmath>
#include <iterator>

namespace {

const std::wstring ELEMENT_GONE = L"No direct-to: the destination is not in the chart data.";
const std::wstring PROCEDURE_NOT_MADE = L"No procedure: its fix is not in the chart data.";
const std::wstring PLANS_NOT_SAVED = L"The flight plans could not be saved; they are kept until the program ends.";

const char* const ACTIVE_PLAN = "Active";
const char* const CURRENT_KEY = "current";
const std::wstring PLAN_NOT_KEPT = L"The flight plan could not be kept for the next start.";

// Whole feet, half away from zero.
int roundedFeet(double feet) { return static_cast<int>(std::lround(feet)); }

// This runs among the constructor's member initializers, before the constructor's body fills in a
// missing clock, so the fallback clock has to be supplied here as well. Calling an empty
// std::function would throw.
RouteProfileServices profileServicesOf(const ProcedureManagerServices& services) {
  RouteProfileServices profiles;
  profiles.flight = services.flight;
  profiles.terrain = services.terrain;
  profiles.chart = services.chart;
  profiles.mapView = services.mapView;
  profiles.samples = services.profileSamples;
  profiles.nowMs = services.nowMs ? services.nowMs : [] { return getMilliSecs(); };
  return profiles;
}

}  // namespace

// The parameter has been moved from once the first member is set, so the later initializers read
// this->services. The clock lambda looks nowMs up at each call and thus finds the default the body
// sets below.
ProcedureManager::ProcedureManager(ProcedureManagerServices services)
    : services(std::move(services)),
      flightPlan(FlightPlanServices{this->services.flight, this->services.chart, [this] { planChanged(); },
                                    [this] { return this->services.nowMs(); }}),
      savedPlans(this->services.savedPlansPath),
      activePlan(this->services.activePlanPath),
      profiles(profileServicesOf(this->services)) {
  if (!this->services.nowMs) this->services.nowMs = [] { return getMilliSecs(); };
  if (!this->services.tunnelRing.vertices.empty())
    tunnel = std::make_unique<TunnelWorker>(std::move(this->services.tunnelRing));
  // Each store reports its own damage, so two damaged files give two notices; an empty report
  // means there is nothing to tell.
  for (const SavedFlightPlans* stored : {&savedPlans, &activePlan}) {
    const std::string damage = stored->damageReport();
    if (!damage.empty() && this->services.notices) this->services.notices->showMessageBox(convertUtf8ToWString(damage));
  }
}

ProcedureManager::~ProcedureManager() {
  // The worker stops before the views are told to let go of its tunnel.
  tunnel.reset();
  if (services.tunnelNodesDelete) services.tunnelNodesDelete();
  // The manager owns messages under two keys, and both are given back here so that neither message
  // outlasts it.
  if (services.messages) {
    services.messages->remove(this);
    services.messages->remove(reminderKey());
  }
}

void ProcedureManager::addProcedureFactory(std::unique_ptr<IProcedureFactory> factory) {
  if (factory) factories.push_back(std::move(factory));
}

std::vector<IProcedureFactory*> ProcedureManager::factoryList() const {
  std::vector<IProcedureFactory*> list;
  for (const auto& factory : factories) list.push_back(factory.get());
  return list;
}

// The first factory registered for the type wins; null when there is none, which callers have to
// expect.
IProcedureFactory* ProcedureManager::findProcedureFactorybyType(IProcedure::Type type) const {
  for (const auto& factory : factories) {
    if (factory->getType() == type) return factory.get();
  }
  return nullptr;
}

void ProcedureManager::OnScreenChanged() {
  for (const auto& factory : factories) factory->OnScreenChanged();
}

// Tells the profiles which procedures still exist, then the panels, and last writes the plan to
// the active-plan file. Nothing is written without a path or while a plan is being restored.
void ProcedureManager::planChanged() {
  std::vector<IProcedure*> procedures;
  for (const auto& procedure : flightPlan.getProcedures()) procedures.push_back(procedure.get());
  profiles.keepHandlesOf(procedures);
  if (services.planChanged) services.planChanged();
  if (services.activePlanPath.empty() || restoring) return;
  activePlan.insertFlightPlan(ACTIVE_PLAN, procedures, chart());
  // The active procedure is saved as its position from the start of the plan: 0 for the first, 2
  // for the third. restoreActivePlan reads the same key.
  const auto current = flightPlan.getProcedureIterator();
  activePlan.getSavedFlightPlans()->set(
      ACTIVE_PLAN, CURRENT_KEY, std::to_string(std::distance(flightPlan.getProcedures().begin(), current)));
  const bool kept = activePlan.save();
  // Said once, not at every change that cannot be kept either.
  if (!kept && !keepingFailed) tellPilot(PLAN_NOT_KEPT);
  // A successful save clears the flag, so a later failure is told again.
  keepingFailed = !kept;
}

// While restoring is set, planChanged does not write the file; otherwise a half-filled plan could
// replace the one being read. The flag is cleared before the courses are built, so a restored plan
// is written again as a whole. A missing "current" key gives position 0.
void ProcedureManager::restoreActivePlan() {
  const int current = getFromIniSection(*activePlan.getSavedFlightPlans(), ACTIVE_PLAN, CURRENT_KEY, 0);
  restoring = true;
  retrieveFrom(activePlan, ACTIVE_PLAN);
  flightPlan.setCurrentProcedure(current);
  restoring = false;
  calculateCourseList(true);
}

void ProcedureManager::tellPilot(const std::wstring& text) const {
  if (services.tellPilot) services.tellPilot(text);
}

bool ProcedureManager::areProceduresPossible(IChartElement* element) {
  if (!element) return false;
  // A waypoint that is not public is turned down before any factory is asked. isDirectToPossible
  // has no such condition and leaves the answer to the direct-to factory.
  if (auto* waypoint = dynamic_cast<WaypointElement*>(element); waypoint && !waypoint->isPublic) return false;
  for (const auto& factory : factories) {
    if (factory->areProceduresPossible(element)) return true;
  }
  return false;
}

bool ProcedureManager::isDirectToPossible(IChartElement* element) {
  IProcedureFactory* direct = findProcedureFactorybyType(IProcedure::DIRECT);
  return direct && direct->areProceduresPossible(element);
}

void ProcedureManager::newProcedure(IChartElement* element, int index, bool fromDetails) {
  if (services.procedureWindow) services.procedureWindow(element, index, fromDetails);
}

// Null comes back only for a chart element that cannot be found, and the pilot has been told by
// then. Callers therefore stop silently; passing the null on to insertNewProcedure would raise a
// second message.
std::unique_ptr<IProcedure> ProcedureManager::directTo(const ProcedureLocation& location) {
  IProcedureFactory* factory = findProcedureFactorybyType(IProcedure::DIRECT);
  if (!location.isChartElement()) return std::make_unique<DirectProcedure>(location.position, factory);
  std::unique_ptr<IProcedure> direct = DirectProcedure::toElement(chart(), location.index, factory);
  if (!direct) tellPilot(ELEMENT_GONE);
  return direct;
}

void ProcedureManager::addDirectAfterCurrent(const ProcedureLocation& location) {
  if (std::unique_ptr<IProcedure> direct = directTo(location))
    insertNewProcedure(std::move(direct), IProcedureFactory::ADD_AFTER_CURRENT);
}

void ProcedureManager::insertDirectShortest(const ProcedureLocation& location) {
  if (std::unique_ptr<IProcedure> direct = directTo(location))
    insertNewProcedure(std::move(direct), IProcedureFactory::INSERT_SHORTEST);
}

void ProcedureManager::addDirectBeforeOther(const ProcedureLocation& location, IProcedure* other) {
  std::unique_ptr<IProcedure> direct = directTo(location);
  if (!direct) return;
  flightPlan.addProcedureBeforeOther(std::move(direct), other);
  calculateCourseList(true);
}

// A null procedure with NO_PROCEDURE means that none was asked for and passes without a word; with
// another result, the making failed and the pilot is told.
void ProcedureManager::insertNewProcedure(std::unique_ptr<IProcedure> procedure, int setupResult) {
  if (!procedure) {
    if (setupResult != IProcedureFactory::NO_PROCEDURE) tellPilot(PROCEDURE_NOT_MADE);
    return;
  }
  if (setupResult == IProcedureFactory::ADD_AFTER_CURRENT)
    flightPlan.addProcedureAfterCurrent(std::move(procedure));
  else
    flightPlan.insertShortest(std::move(procedure));
  calculateCourseList(true);
}

void ProcedureManager::removeProceduresWithShortCourseLists(double length, bool recalculate) {
  // The removal comes first in the condition, so it happens whatever recalculate says; the courses
  // are rebuilt only when something was removed as well.
  if (flightPlan.removeProceduresWithShortCourseLists(length) && recalculate) calculateCourseList(true);
}

bool ProcedureManager::calculateCourseList(bool notify, bool keepAirspaces) {
  const bool built = flightPlan.calculateCourseList();
  // Update looks at this flag and builds the courses again once the aircraft's state allows it.
  coursesAwaitPosition = !built;
  // Without notify, only the courses are rebuilt. An empty plan also ends here, with no tunnel
  // hand-over and no profile request.
  if (!notify || flightPlan.isEmpty()) return built;
  planChanged();
  handOverToTunnel(true);
  if (!profiles.getForceNoFPLPC()) profiles.requestRouteProfile(flightPlan.getRemainingProcedures(), keepAirspaces);
  if (services.coursesChanged) services.coursesChanged();
  return built;
}

void ProcedureManager::setForceNoFPLPC(bool force) {
  if (force == profiles.getForceNoFPLPC()) return;
  // The new state must be set before calculateCourseList runs, because that requests a route
  // profile only while the profile is not forced.
  profiles.setForced(force);
  if (force)
    profiles.calcNoFPLPointCall();
  else
    calculateCourseList(true, false);
}

// A new course goes to the worker at once; otherwise the aircraft's position and altitude follow
// at most once per HAND_OVER_PERIOD_MS. A new course restarts that period too. Without one, a null
// pointer is passed in place of the course.
void ProcedureManager::handOverToTunnel(bool newCourse) {
  const uint64_t now = services.nowMs();
  if (!tunnel || (!newCourse && now - lastHandOverMs < HAND_OVER_PERIOD_MS)) return;
  lastHandOverMs = now;
  IProcedure* current = flightPlan.getCurrentProcedure();
  const bool flown = current != flightPlan.getNullProcedure();
  const AircraftState state = readAircraftState(services.flight, services.nowMs());
  const CourseList course = flown ? current->getCourseList() : CourseList();
  if (!tunnel->handOver(flown && state.canBuildTunnel(), state.position, state.altitude, newCourse ? &course : nullptr))
    return;
  // The views may still draw the active mesh, so they drop their nodes before activate() exchanges
  // it, and are told of the new one only afterwards.
  if (services.tunnelNodesDelete) services.tunnelNodesDelete();
  tunnel->activate();
  if (services.tunnelMeshExchanged) services.tunnelMeshExchanged();
}

const TunnelMesh* ProcedureManager::getActiveTunnel() const { return tunnel ? &tunnel->getActiveMesh() : nullptr; }

// Guidance is fed before the procedure is asked whether it is finished, so the answer rests on
// this frame's position. The null procedure never reports an end, so an empty plan never switches.
void ProcedureManager::Update(bool) {
  IProcedure* procedure = flightPlan.getCurrentProcedure();
  if (!flightPlan.isEmpty()) {
    const AircraftState state = readAircraftState(services.flight, services.nowMs());
    // A plan made before the aircraft's position was known is built from its first position.
    if (coursesAwaitPosition && state.canStartCourse()) calculateCourseList(true);
    feedGuidance(*procedure, state);
    if (state.canStartCourse()) checkDestination(*procedure, state.position, state.altitude, state.groundSpeed);
  }
  handOverToTunnel(false);
  if (profiles.shouldRecalculateNoFPLPointCall(!flightPlan.isEmpty())) profiles.calcNoFPLPointCall();
  // shallSwitchToNextProc is true only once per finish, so asking uses the answer up. The courses
  // are rebuilt only if switchToNext succeeds.
  if (procedure->shallSwitchToNextProc() && flightPlan.switchToNext()) calculateCourseList(true);
}

// Only the guidance is renewed: no destination messages, no tunnel hand-over and no switch to the
// next procedure.
void ProcedureManager::refreshGuidance() {
  if (flightPlan.isEmpty()) return;
  feedGuidance(*flightPlan.getCurrentProcedure(), readAircraftState(services.flight, services.nowMs()));
}

void ProcedureManager::feedGuidance(IProcedure& procedure, const AircraftState& state) {
  // Without a current position the guidance of the last one would pass for the present's.
  if (state.canStartCourse()) {
    procedure.updatePosRelated(state.position, state.altitude, state.groundSpeed, state.heading);
  } else {
    procedure.clearGuidance();
  }
}

void ProcedureManager::checkDestination(IProcedure& procedure, const ChartPosition& position, double altitude,
                                        double groundSpeed) {
  if (procedure.getLocationType() != IProcedure::CHART_ELEMENT_LOCATION || !chart()) return;
  // The element is looked up by index each time. An index the chart no longer holds gives null,
  // which dynamic_cast passes through to the test below.
  auto* airport = dynamic_cast<AirportElement*>(chart()->getChartElement(procedure.getLocationChartIndex()));
  // Without its elevation the height above the airport is not known.
  if (!airport || airport->elevation == AirportElement::UNKNOWN_ELEVATION) return;
  // The altitude comes in metres, the elevation is in feet. At 318.5 m over an airport at 1000 ft
  // the height is 1045 - 1000 = 45 ft, and the integer division in the text below cuts it to "40
  // ft".
  const int height = roundedFeet(altitude / units::METRES_PER_FOOT - airport->elevation);
  if (services.messages && std::abs(height) <= ALTITUDE_WARNING_BAND_FT && groundSpeed > ALTITUDE_WARNING_SPEED_KT) {
    // The warning is put up anew in each frame that meets the condition, so it stays for
    // ALTITUDE_WARNING_MS after the last such frame.
    services.messages->remove(this);
    services.messages->showFor(this, "Altitude Warning:\n" + std::to_string(height / 10 * 10) + " ft above dest.",
                               ALTITUDE_WARNING_MS);
  }
  remindBeforeLanding(height, calcDistance2(position, airport->getPosition()));
}

// Shows the reminder once per approach: reminderShown blocks repeats until the aircraft leaves the
// height band or the radius, or the text is empty, and any of these arms it again. A reminder that
// has no message area to appear in still counts as shown.
void ProcedureManager::remindBeforeLanding(int heightFt, double distance) {
  const std::wstring reminder = services.preLandingReminder ? services.preLandingReminder() : std::wstring();
  if (reminder.empty() || std::abs(heightFt) > REMINDER_BAND_FT || distance >= REMINDER_RADIUS_M) {
    reminderShown = false;
    return;
  }
  if (reminderShown) return;
  reminderShown = true;
  if (!services.messages) return;
  const std::wstring text = L"!\n!\n!\n          " + reminder + L"          \n!\n!\n!";
  // The reminder has its own key, so the altitude warning, shown under this, does not replace it.
  services.messages->showFor(reminderKey(), convertWStringToUtf8String(text), REMINDER_MS);
}

// Puts the plan among the saved ones under the name; the file is written by saveFlightPlans.
void ProcedureManager::insertFlightPlan(const std::string& name) {
  std::vector<IProcedure*> procedures;
  for (const auto& procedure : flightPlan.getProcedures()) procedures.push_back(procedure.get());
  savedPlans.insertFlightPlan(name, procedures, chart());
}

void ProcedureManager::retrieveFlightPlan(const std::string& name) {
  retrieveFrom(savedPlans, name);
  // A loaded plan is flown from its start.
  flightPlan.setCurrentProcedure(0);
  calculateCourseList(true);
}

// Destroys the present procedures before adding the loaded ones, so earlier pointers into the plan
// are no longer valid. Callers set the current procedure and build the courses afterwards.
void ProcedureManager::retrieveFrom(const SavedFlightPlans& plans, const std::string& name) {
  flightPlan.deleteAllProcedures();
  for (std::unique_ptr<IProcedure>& procedure : plans.retrieveFlightPlan(name, factoryList(), chart()))
    flightPlan.addProcedure(std::move(procedure));
}

bool ProcedureManager::saveFlightPlans() {
  if (savedPlans.save()) {
    syncMaybe();
    return true;
  }
  tellPilot(PLANS_NOT_SAVED);
  return false;
}

// Saving is tried only after a successful import. False can therefore also mean that the import
// worked and the file could not be written.
bool ProcedureManager::importData(const std::string& text, bool merge) {
  return savedPlans.importData(text, merge) && saveFlightPlans();
}

std::list<int> ProcedureManager::findAirportsInCorridor(double width, const AirportKinds& kinds) {
  std::vector<CourseList> courses;
  for (IProcedure* procedure : flightPlan.getRemainingProcedures()) courses.push_back(procedure->getCourseList());
  // The leading :: picks the free function; without it the member of the same name would hide it.
  return ::findAirportsInCorridor(chart(), courses, width, kinds);
}
