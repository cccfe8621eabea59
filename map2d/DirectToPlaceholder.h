#ifndef VANTREL_DIRECTTOPLACEHOLDER_H
#define VANTREL_DIRECTTOPLACEHOLDER_H

#include "IProcedureManager.h"

#include <functional>
#include <memory>

class DirectToProcedure;
class SensorManager;

// Placeholder of the procedure manager until the procedures and flight plan exist: the flight
// plan is at most one direct-to procedure. Every new procedure, wherever it is asked to go,
// replaces it; the new-procedure dialog is a direct-to to the element. changed runs after every
// change of the plan (the panels are told there).
class DirectToPlaceholder : public IProcedureManager {
 public:
  DirectToPlaceholder(SensorManager* sensors, std::function<void()> changed);
  ~DirectToPlaceholder() override;
  DirectToPlaceholder(const DirectToPlaceholder&) = delete;
  DirectToPlaceholder& operator=(const DirectToPlaceholder&) = delete;

  void Update(bool) override {}
  IProcedure* getCurrentProcedure() override;
  std::vector<IProcedure*> getRemainingProcedures() override;
  // Waypoints, NDBs, VORs and airports, as the direct-to factory answers.
  bool areProceduresPossible(IChartElement* element) override { return isDirectToPossible(element); }
  bool isDirectToPossible(IChartElement* element) override;
  void newProcedure(IChartElement* element, int index, bool fromDetails) override;
  void addDirectAfterCurrent(const ProcedureLocation& location) override { setTarget(location); }
  void insertDirectShortest(const ProcedureLocation& location) override { setTarget(location); }
  void addDirectBeforeOther(const ProcedureLocation& location, IProcedure*) override { setTarget(location); }
  bool isProcedureInFPL(IProcedure* procedure) override;
  void deleteProcedure(IProcedure* procedure) override;
  void calculateCourseList() override {}

 private:
  void setTarget(const ProcedureLocation& location);

  SensorManager* sensors;
  std::function<void()> changed;
  std::unique_ptr<DirectToProcedure> target;
};

#endif
