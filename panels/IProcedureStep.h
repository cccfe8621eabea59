#ifndef VANTREL_IPROCEDURESTEP_H
#define VANTREL_IPROCEDURESTEP_H

// The procedure manager's per-frame step, which modal pages keep running.
class IProcedureStep {
 public:
  virtual ~IProcedureStep() = default;
  // mainLoop: false from a modal loop.
  virtual void Update(bool mainLoop) = 0;
};

#endif
