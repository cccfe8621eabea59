#ifndef VANTREL_IFLIGHTPLAN_H
#define VANTREL_IFLIGHTPLAN_H

// The flight plan's procedures, which refer to chart elements by element index.
class IFlightPlan {
 public:
  virtual ~IFlightPlan() = default;
  // Deletes every procedure and tells the panels that the procedures changed.
  virtual void deleteAllProcedures() = 0;
};

#endif
