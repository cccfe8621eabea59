#ifndef VANTREL_IPROCEDUREMANAGER_H
#define VANTREL_IPROCEDUREMANAGER_H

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
  // Runs the new-procedure dialog for the element (index: its element index) and inserts the
  // chosen procedure; fromDetails: asked from the details page.
  virtual void newProcedure(IChartElement* element, int index, bool fromDetails) = 0;
};

#endif
