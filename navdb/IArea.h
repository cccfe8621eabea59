#ifndef VANTREL_IAREA_H
#define VANTREL_IAREA_H

#include "ChartPosition.h"

// One rectangle of the world-wide area tree: a node with child areas or a 0.5 by 0.5 degree leaf
// that lists the elements touching it. Longitudes run 0 to 360 eastwards, latitudes -90 to 90.
class IArea {
 public:
  // Kinds of background chart; stored as int, so a value outside them can occur.
  enum BgType : int { VFR = 0, IFR = 1, IFRH = 2 };

  // Within 0.0001 degrees of the rectangle; edges belong to both neighbours.
  virtual bool isInside(ChartPosition p) = 0;
  virtual bool isLeaf() = 0;
  // West longitude and north latitude.
  virtual ChartPosition getNWEdge() = 0;
  // East longitude and south latitude.
  virtual ChartPosition getSEEdge() = 0;
  virtual void print() = 0;
  // -1 for the root.
  virtual int getParentIndex() = 0;
  virtual ~IArea() = default;
};

#endif
