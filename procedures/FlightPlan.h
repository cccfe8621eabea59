#ifndef VANTREL_FLIGHTPLAN_H
#define VANTREL_FLIGHTPLAN_H

#include "IChartElement.h"
#include "IProcedure.h"
#include "NullProcedureFactory.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class FlightData;
class IChartElementSource;
struct AircraftState;

namespace units {
class UnitConverter;
}

// What the flight plan reads and tells: the frame's flight data, the navigation database of the
// moment (null while none is open), and after every change of the plan (the panels are told there).
struct FlightPlanServices {
  const FlightData* flight = nullptr;
  std::function<IChartElementSource*()> chart;
  std::function<void()> planChanged;
  // The time the flight data's values are judged at; getMilliSecs when not given.
  std::function<uint64_t()> nowMs;
};

// The active flight plan: the procedures flown one after the other, the one flown now (the
// current procedure) and the null procedure that stands for it while the plan is empty. It owns
// its procedures. Every edit that says so tells planChanged once at its end; none recomputes the
// courses except the trials of insertShortest; callers that add procedures call
// calculateCourseList afterwards. Main thread only.
class FlightPlan {
 public:
  using Procedures = std::list<std::unique_ptr<IProcedure>>;
  using Position = Procedures::iterator;

  explicit FlightPlan(FlightPlanServices services);
  ~FlightPlan();
  FlightPlan(const FlightPlan&) = delete;
  FlightPlan& operator=(const FlightPlan&) = delete;

  // Editing; the plan takes every procedure given (a null one is refused and changes nothing).
  void addProcedure(std::unique_ptr<IProcedure> procedure);
  void addProcedureAfterCurrent(std::unique_ptr<IProcedure> procedure);
  void addProcedureBeforeCurrent(std::unique_ptr<IProcedure> procedure);
  // In front of other; appended when other is not in the plan. The new one becomes current when
  // other is current or lies in front of the current one, or the plan was empty.
  void addProcedureBeforeOther(std::unique_ptr<IProcedure> procedure, const IProcedure* other);
  void replaceCurrentProcedure(std::unique_ptr<IProcedure> procedure);
  // Where the remaining route grows least, never in front of the current procedure; on equal
  // lengths the earlier place, and appended only when strictly shorter than every insertion.
  void insertShortest(std::unique_ptr<IProcedure> procedure);
  void deleteCurrentProcedure();
  // Nothing for a procedure not in the plan.
  void deleteProcedure(const IProcedure* procedure);
  void deleteAllProcedures();
  // Every procedure but the current one whose course is shorter than length (nautical miles);
  // true when one was removed (then the panels were told).
  bool removeProceduresWithShortCourseLists(double length);
  // Swap the current procedure with its neighbour; it stays current. No notice.
  void moveCurrentProcedureForwards();
  void moveCurrentProcedureBackwards();

  // Walking. nextProcedure keeps the last procedure current without a notice.
  void nextProcedure();
  void previousProcedure();
  // Position i (0-based); i <= 0 the first, i past the end changes nothing. No notice.
  void setCurrentProcedure(int i);

  // The current procedure; the null procedure while the plan is empty, never null.
  IProcedure* getCurrentProcedure() const;
  IProcedure* getNullProcedure() const { return nullProcedure.get(); }
  const Procedures& getProcedures() const { return procedures; }
  // The current procedure's position; end() while the plan is empty.
  Procedures::const_iterator getProcedureIterator() const;
  std::vector<IProcedure*> getRemainingProcedures() const;
  int getProcedureCount() const { return static_cast<int>(procedures.size()); }
  bool isProcedureInFPL(const IProcedure* procedure) const;
  bool isEmpty() const { return procedures.empty(); }

  // The current procedure leads to the chart element of the index.
  bool isProcedureTarget(int index) const;
  // A procedure from the current one on leads to the element.
  bool isInFlightplan(int index) const;
  // The element is the first target of its type along the rest of the route.
  bool isNextInFlightplan(IChartElement::Type type, int index) const;
  // "---" without a procedure, the target element's label, "USER-WPT" for a free position.
  std::string getCurrentProcedureTargetName(units::UnitConverter* units) const;

  // Rebuilds the courses from the current procedure to the end, each from where the one before
  // ends and the first from the aircraft; false (courses unchanged) while its position or
  // altitude is not known, and for an empty plan.
  bool calculateCourseList();
  // The same from the given state of the aircraft.
  bool calculateCourseList(const AircraftState& aircraft);
  // The sum of calcTotalLength over the whole plan, nautical miles.
  double totalLength() const;
  // Advances past a finished current procedure; the last one stays current without a notice.
  // True when the current procedure changed.
  bool switchToNext();

 private:
  // Puts the procedure in front of place; current moves to it when asked.
  Position insertAt(Position place, std::unique_ptr<IProcedure> procedure, bool makeCurrent);
  // The plan's length with the pending procedure tried in front of place.
  double lengthWithTrial(Procedures& pending, Position place);
  Position find(const IProcedure* procedure);
  Procedures::const_iterator find(const IProcedure* procedure) const;
  // Removes the procedure at the position; the current one moves to its successor or the new last.
  void erase(Position position);
  void changed() const;
  IChartElementSource* chart() const { return services.chart ? services.chart() : nullptr; }

  FlightPlanServices services;
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> nullProcedure;
  Procedures procedures;
  Position current;
};

#endif
