#ifndef VANTREL_TEST_PLANNEDPROCEDURES_H
#define VANTREL_TEST_PLANNEDPROCEDURES_H

// A flight plan whose procedures the test lays out, for the panels that read the plan.

#include "AProcedure.h"
#include "IProcedureManager.h"
#include "NullProcedureFactory.h"

#include <memory>
#include <string>
#include <vector>

// A procedure to a location of the kind and element index given, guiding with what the test sets.
struct PlannedProcedure : AProcedure {
  PlannedProcedure(unsigned type, int index) : AProcedure(nullptr) {
    locationType = type;
    locationChartIndex = index;
  }
  Type getType() const override { return DIRECT; }
  std::string getName() const override { return "planned"; }
  void calculateCourseList(ChartPosition, double, double) override {}
  const ProcedureGuidance& getGuidance() const override { return guidance; }
  double getDesiredBearing(const FlightData*) const override { return guidance.bearing; }
  double calcTotalLength() const override { return totalLength; }
  void leadTo(int index) { locationChartIndex = index; }

  ProcedureGuidance guidance;
  double totalLength = 0.0;
};

// The plan from the current procedure on; the null procedure while it is empty. It records the
// new-procedure dialogs asked of it.
struct PlannedFlightPlan : IProcedureManager {
  void Update(bool) override {}
  IProcedure* getCurrentProcedure() override { return remaining.empty() ? none.get() : remaining.front(); }
  IProcedure* getNullProcedure() override { return none.get(); }
  std::vector<IProcedure*> getRemainingProcedures() override { return remaining; }
  bool areProceduresPossible(IChartElement*) override { return possible; }
  void newProcedure(IChartElement*, int index, bool fromDetails) override {
    started.push_back(index);
    startedFromDetails = fromDetails;
  }

  std::vector<IProcedure*> remaining;
  bool possible = false;
  std::vector<int> started;
  bool startedFromDetails = false;
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> none = nullFactory.Create();
};

#endif
