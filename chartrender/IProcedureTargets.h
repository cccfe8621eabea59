#ifndef VANTREL_IPROCEDURETARGETS_H
#define VANTREL_IPROCEDURETARGETS_H

// What the renderers ask of the flight plan about a chart element, by element index (the
// procedure manager answers).
class IProcedureTargets {
 public:
  virtual ~IProcedureTargets() = default;
  // The element is the target of the procedure being flown.
  virtual bool isProcedureTarget(int index) const = 0;
  // Some procedure of the plan targets the element.
  virtual bool isInFlightplan(int index) const = 0;
  // Going through the plan's targets in order, the element comes before every other element of
  // the type (IChartElement::Type); false with an empty plan.
  virtual bool isNextInFlightplan(int type, int index) const = 0;
};

#endif
