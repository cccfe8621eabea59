#ifndef VANTREL_ILOGBOOKSTEP_H
#define VANTREL_ILOGBOOKSTEP_H

// The logbook's check of its automatic start and stop, run at the end of every hub step.
class ILogbookStep {
 public:
  virtual ~ILogbookStep() = default;
  virtual void update() = 0;
};

#endif
