#ifndef VANTREL_NULLPROCEDURE_H
#define VANTREL_NULLPROCEDURE_H

#include "AProcedure.h"

// What the flight plan reports while it holds no procedure: no location, no course, never finished.
class NullProcedure : public AProcedure {
 public:
  explicit NullProcedure(IProcedureFactory* factory) : AProcedure(factory) {}

  Type getType() const override { return NULL_PROCEDURE; }
  std::string getName() const override { return "Unspecified"; }
  void calculateCourseList(ChartPosition, double, double) override {}
  bool shallSwitchToNextProc() override { return false; }
};

#endif
