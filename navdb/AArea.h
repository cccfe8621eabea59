#ifndef VANTREL_AAREA_H
#define VANTREL_AAREA_H

#include "IArea.h"

// What nodes and leaves of the area tree share: their rectangle, its point test and the parent.
class AArea : public IArea {
 public:
  AArea(ChartPosition northWest, ChartPosition southEast, int parent);

  bool isInside(ChartPosition p) override;
  ChartPosition getNWEdge() override { return nwEdge; }
  ChartPosition getSEEdge() override { return seEdge; }
  int getParentIndex() override { return parentIndex; }

 protected:
  // The two corner lines of print().
  void printEdges() const;

 private:
  ChartPosition nwEdge;
  ChartPosition seEdge;
  int parentIndex;
};

#endif
