#ifndef VANTREL_AREANODE_H
#define VANTREL_AREANODE_H

#include "AArea.h"

#include <vector>

// An area divided into child areas, named by their area indexes in creation order.
class AreaNode : public AArea {
 public:
  AreaNode(ChartPosition northWest, ChartPosition southEast, int parent) : AArea(northWest, southEast, parent) {}

  bool isLeaf() override { return false; }
  void print() override;
  void addChild(int index) { children.push_back(index); }

  std::vector<int> children;
};

#endif
