#ifndef VANTREL_IPROCEDUREMANAGER_H
#define VANTREL_IPROCEDUREMANAGER_H

#include "IFlightPlan.h"
#include "IProcedure.h"

#include <vector>

class IChartElement;
struct TunnelMesh;

// Where a new procedure leads: a free position (index -1), or the chart element of that index at
// its position.
struct ProcedureLocation {
  ChartPosition position{0, 0};
  int index = -1;

  bool isChartElement() const { return index >= 0; }
};

// The flight plan as the panels and the map see it: its per-frame step, its procedures with the
// active one, whether procedures can be flown to an element, and the editing the map does. The
// navigation database empties it when the chart data change.
class IProcedureManager : public IFlightPlan {
 public:
  ~IProcedureManager() override = default;
  void deleteAllProcedures() override {}
  // Feeds the active procedure the aircraft's values; mainLoop: false from a modal loop.
  virtual void Update(bool mainLoop) = 0;
  // The active procedure; the null procedure while the flight plan is empty, never null.
  virtual IProcedure* getCurrentProcedure() = 0;
  // What getCurrentProcedure reports for an empty flight plan.
  virtual IProcedure* getNullProcedure() = 0;
  bool hasActiveProcedure() { return getCurrentProcedure() != getNullProcedure(); }
  // The flight plan from the active procedure to its end, in order.
  virtual std::vector<IProcedure*> getRemainingProcedures() = 0;
  // Whether one of the procedure factories offers procedures to the element.
  virtual bool areProceduresPossible(IChartElement* element) = 0;
  // Whether a direct-to procedure can lead to the element.
  virtual bool isDirectToPossible(IChartElement* element) { return false; }
  // Asks for the new-procedure dialog for the element (index: its element index; null: from the
  // current procedure's target), which inserts the chosen procedure. It opens in the main loop's
  // next pass, after the caller has returned. fromDetails: asked from the map or the details page.
  virtual void newProcedure(IChartElement* element, int index, bool fromDetails) = 0;

  // Editing from the map; the manager makes and owns every new procedure. A direct-to procedure
  // to the location: after the active one, where it lengthens the flight plan least, or before
  // another procedure (the new one becomes active when the other is or was not in the plan).
  virtual void addDirectAfterCurrent(const ProcedureLocation& location) {}
  virtual void insertDirectShortest(const ProcedureLocation& location) {}
  virtual void addDirectBeforeOther(const ProcedureLocation& location, IProcedure* other) {}
  virtual bool isProcedureInFPL(IProcedure* procedure) { return false; }
  // A procedure not in the flight plan is left alone.
  virtual void deleteProcedure(IProcedure* procedure) {}
  // Recomputes the courses from the aircraft's present state and tells the panels.
  virtual void calculateCourseList() {}
  // Feeds the active procedure the aircraft's present values, as the frame step does, for a screen
  // that shows the leg just chosen before the next step.
  virtual void refreshGuidance() {}
  // The tunnel along the current course as last built, for the views that draw it; null without one.
  virtual const TunnelMesh* getActiveTunnel() const { return nullptr; }
};

#endif
