#ifndef VANTREL_IPROCEDUREMANAGER_H
#define VANTREL_IPROCEDUREMANAGER_H

#include "ProcedureLocation.h"

#include <vector>

class IChartElement;
class IProcedure;

// The procedure manager as the panels see it: its per-frame step, the flight plan with its active
// procedure, whether procedures can be flown to an element, and the dialog that starts one.
class IProcedureManager {
 public:
  virtual ~IProcedureManager() = default;
  // mainLoop: false from a modal loop.
  virtual void Update(bool mainLoop) = 0;
  // The active procedure; null while the flight plan is empty.
  virtual IProcedure* getCurrentProcedure() = 0;
  // The flight plan from the active procedure to its end, in order.
  virtual std::vector<IProcedure*> getRemainingProcedures() = 0;
  // Whether one of the procedure factories offers procedures to the element.
  virtual bool areProceduresPossible(IChartElement* element) = 0;
  // Whether a direct-to procedure can lead to the element.
  virtual bool isDirectToPossible(IChartElement* element) { return false; }
  // Runs the new-procedure dialog for the element (index: its element index) and inserts the
  // chosen procedure; fromDetails: asked from the details page.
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
  // Recomputes the courses and drops the procedures (but the active one) left without length.
  virtual void calculateCourseList() {}
};

#endif
