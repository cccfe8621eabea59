/*
 * Keeps the procedures in a linked list and marks the one flown now with an iterator into it. The
 * code relies on list iterators staying valid while other nodes are inserted, erased or spliced,
 * so current follows its procedure through edits. current equals end() exactly while the plan is
 * empty, and the edits restore this before they call changed(). Courses are chained from the
 * aircraft through the current procedure to the last; procedures in front of the current one keep
 * the course they had.
 */
#include "FlightPlan.h"

#include "IChartElementSource.h"
#include "aircraftState.h"
#include "timing.h"

#include <iterator>

namespace {

// Above any route's length in nautical miles: the first trial always beats it.
constexpr double NO_LENGTH_YET = 80060357.05913694;
const char* const NO_TARGET = "---";
const char* const USER_WAYPOINT = "USER-WPT";

bool leadsTo(const IProcedure& procedure, int index) {
  return procedure.getLocationType() == IProcedure::CHART_ELEMENT_LOCATION &&
         procedure.getLocationChartIndex() == index;
}

}  // namespace

// Members are initialised in declaration order: nullFactory before nullProcedure, and procedures
// before current, which needs its end().
FlightPlan::FlightPlan(FlightPlanServices services)
    : services(std::move(services)), nullProcedure(nullFactory.Create()), current(procedures.end()) {}

FlightPlan::~FlightPlan() = default;

void FlightPlan::changed() const {
  if (services.planChanged) services.planChanged();
}

FlightPlan::Position FlightPlan::insertAt(Position place, std::unique_ptr<IProcedure> procedure, bool makeCurrent) {
  Position inserted = procedures.insert(place, std::move(procedure));
  if (makeCurrent) current = inserted;
  return inserted;
}

void FlightPlan::addProcedure(std::unique_ptr<IProcedure> procedure) {
  if (!procedure) return;
  insertAt(procedures.end(), std::move(procedure), true);
  changed();
}

void FlightPlan::addProcedureAfterCurrent(std::unique_ptr<IProcedure> procedure) {
  if (!procedure) return;
  insertAt(procedures.empty() ? procedures.end() : std::next(current), std::move(procedure), true);
  changed();
}

void FlightPlan::addProcedureBeforeCurrent(std::unique_ptr<IProcedure> procedure) {
  if (!procedure) return;
  insertAt(procedures.empty() ? procedures.end() : current, std::move(procedure), true);
  changed();
}

void FlightPlan::addProcedureBeforeOther(std::unique_ptr<IProcedure> procedure, const IProcedure* other) {
  if (!procedure) return;
  const bool wasEmpty = procedures.empty();
  bool currentInFront = false;
  Position place = procedures.begin();
  // Passing current on the way to other means that the new procedure lands behind it. With A, B, C
  // and B current, inserting before C leaves B current; inserting before A or B makes the new one
  // current.
  for (; place != procedures.end() && place->get() != other; ++place) {
    if (place == current) currentInFront = true;
  }
  const bool otherFound = place != procedures.end();
  insertAt(place, std::move(procedure), wasEmpty || (otherFound && !currentInFront));
  changed();
}

void FlightPlan::replaceCurrentProcedure(std::unique_ptr<IProcedure> procedure) {
  if (!procedure) return;
  if (procedures.empty()) {
    insertAt(procedures.end(), std::move(procedure), true);
  } else {
    // The list node stays, so current remains valid; the replaced procedure lives on in the
    // parameter until changed() has run.
    current->swap(procedure);
  }
  changed();
}

double FlightPlan::lengthWithTrial(Procedures& pending, Position place) {
  const Position tried = pending.begin();
  // calculateCourseList starts at current and would skip a trial placed in front of it. Making the
  // trial current gets its course computed and lets the following ones start from its end.
  const bool replacesCurrent = !procedures.empty() && place == current;
  procedures.splice(place, pending, tried);
  if (replacesCurrent) current = tried;
  calculateCourseList();
  const double length = totalLength();
  // The same node goes back to pending, so order and current are as before the trial; the courses
  // remain those the trial computed.
  pending.splice(pending.end(), procedures, tried);
  if (replacesCurrent) current = place;
  return length;
}

void FlightPlan::insertShortest(std::unique_ptr<IProcedure> procedure) {
  if (!procedure) return;
  if (procedures.empty()) {
    addProcedure(std::move(procedure));
    return;
  }
  Procedures pending;
  pending.push_back(std::move(procedure));
  double best = NO_LENGTH_YET;
  Position bestPlace = current;
  for (Position place = current; place != procedures.end(); ++place) {
    const double length = lengthWithTrial(pending, place);
    if (best > length) {
      best = length;
      bestPlace = place;
    }
  }
  // Appending is tried apart because the loop stops before end(). With 120 and 110 for the
  // insertions and 110 here, the place that gave 110 is kept.
  if (best > lengthWithTrial(pending, procedures.end())) bestPlace = procedures.end();
  const Position inserted = pending.begin();
  // A procedure placed in front of current has to become current itself, or calculateCourseList
  // would leave it out of the route.
  const bool inFrontOfCurrent = bestPlace == current;
  procedures.splice(bestPlace, pending);
  if (inFrontOfCurrent) current = inserted;
  changed();
}

void FlightPlan::erase(Position position) {
  // Compared before erasing, since the erased iterator is invalid afterwards. Of A, B, C with B
  // current, deleting B makes C current; with C current, deleting C makes B current.
  if (position == current) {
    current = procedures.erase(position);
    if (current == procedures.end() && !procedures.empty()) current = std::prev(procedures.end());
    return;
  }
  procedures.erase(position);
}

void FlightPlan::deleteCurrentProcedure() {
  if (procedures.empty()) return;
  erase(current);
  changed();
}

void FlightPlan::deleteProcedure(const IProcedure* procedure) {
  const Position found = find(procedure);
  if (found == procedures.end()) return;
  erase(found);
  changed();
}

void FlightPlan::deleteAllProcedures() {
  procedures.clear();
  current = procedures.end();
  changed();
}

bool FlightPlan::removeProceduresWithShortCourseLists(double length) {
  bool removed = false;
  for (Position it = procedures.begin(); it != procedures.end();) {
    // The current procedure is kept however short, which also keeps the iterator current valid. A
    // course exactly as long as the limit stays.
    if (it != current && (*it)->calcTotalLength() < length) {
      it = procedures.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) changed();
  return removed;
}

void FlightPlan::moveCurrentProcedureForwards() {
  if (procedures.empty()) return;
  const Position behind = std::next(current);
  // The neighbour is moved in front of current, whose own node is not touched: A, B, C with A
  // current becomes B, A, C.
  if (behind != procedures.end()) procedures.splice(current, procedures, behind);
}

void FlightPlan::moveCurrentProcedureBackwards() {
  if (procedures.empty() || current == procedures.begin()) return;
  procedures.splice(std::prev(current), procedures, current);
}

bool FlightPlan::switchToNext() {
  if (procedures.empty() || std::next(current) == procedures.end()) return false;
  ++current;
  changed();
  return true;
}

void FlightPlan::nextProcedure() { switchToNext(); }

void FlightPlan::previousProcedure() {
  if (procedures.empty() || current == procedures.begin()) return;
  --current;
  changed();
}

void FlightPlan::setCurrentProcedure(int i) {
  if (procedures.empty() || i >= getProcedureCount()) return;
  current = std::next(procedures.begin(), i < 0 ? 0 : i);
}

IProcedure* FlightPlan::getCurrentProcedure() const {
  return procedures.empty() ? nullProcedure.get() : current->get();
}

FlightPlan::Procedures::const_iterator FlightPlan::getProcedureIterator() const {
  return procedures.empty() ? procedures.end() : Procedures::const_iterator(current);
}

std::vector<IProcedure*> FlightPlan::getRemainingProcedures() const {
  std::vector<IProcedure*> remaining;
  for (auto it = getProcedureIterator(); it != procedures.end(); ++it) remaining.push_back(it->get());
  return remaining;
}

FlightPlan::Position FlightPlan::find(const IProcedure* procedure) {
  Position it = procedures.begin();
  while (it != procedures.end() && it->get() != procedure) ++it;
  return it;
}

FlightPlan::Procedures::const_iterator FlightPlan::find(const IProcedure* procedure) const {
  auto it = procedures.begin();
  while (it != procedures.end() && it->get() != procedure) ++it;
  return it;
}

bool FlightPlan::isProcedureInFPL(const IProcedure* procedure) const {
  return procedure && find(procedure) != procedures.end();
}

bool FlightPlan::isProcedureTarget(int index) const { return leadsTo(*getCurrentProcedure(), index); }

bool FlightPlan::isInFlightplan(int index) const {
  for (auto it = getProcedureIterator(); it != procedures.end(); ++it) {
    if (leadsTo(**it, index)) return true;
  }
  return false;
}

bool FlightPlan::isNextInFlightplan(IChartElement::Type type, int index) const {
  IChartElementSource* source = chart();
  for (auto it = getProcedureIterator(); it != procedures.end(); ++it) {
    if ((*it)->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION) continue;
    const int target = (*it)->getLocationChartIndex();
    // The index is tested before the type, so the element asked about is not taken for an earlier
    // one of its type. With targets 4 and 9 of one type in that order, 4 gives true, while 9 gives
    // false once the walk meets 4.
    if (target == index) return true;
    IChartElement* element = source ? source->getChartElement(target) : nullptr;
    if (element && element->getType() == type) return false;
  }
  return false;
}

std::string FlightPlan::getCurrentProcedureTargetName(units::UnitConverter* units) const {
  if (procedures.empty()) return NO_TARGET;
  const IProcedure& procedure = **current;
  // A chart target whose chart is closed or whose element is not found falls through to the user
  // waypoint name.
  if (procedure.getLocationType() == IProcedure::CHART_ELEMENT_LOCATION && chart()) {
    if (IChartElement* element = chart()->getChartElement(procedure.getLocationChartIndex()))
      return element->getIndicatedLabel(false, units);
  }
  return USER_WAYPOINT;
}

bool FlightPlan::calculateCourseList() {
  return calculateCourseList(readAircraftState(services.flight, services.nowMs ? services.nowMs() : getMilliSecs()));
}

bool FlightPlan::calculateCourseList(const AircraftState& state) {
  if (procedures.empty() || !state.canStartCourse()) return false;
  ChartPosition position = state.position;
  double altitude = state.altitude;
  double heading = state.heading;
  for (auto it = current; it != procedures.end(); ++it) {
    (*it)->calculateCourseList(position, altitude, heading);
    const CourseList& course = (*it)->getCourse();
    // A procedure without a course is passed over: the next one starts from the same position,
    // altitude and heading.
    if (course.empty()) continue;
    position = course.back().position;
    altitude = course.back().altitude;
    heading = course.back().bearing;
  }
  return true;
}

double FlightPlan::totalLength() const {
  double length = 0.0;
  // Procedures in front of the current one count too. They add the same amount to every trial of
  // insertShortest, so the comparison there still holds.
  for (const auto& procedure : procedures) length += procedure->calcTotalLength();
  return length;
}
