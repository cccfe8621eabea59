#include "AreaTable.h"

#include "areaTree.h"

AreaTable::AreaTable() : areas(new IArea*[AREA_COUNT]()) { createWorldWideAreaTree(false, areas.get()); }

AreaTable::~AreaTable() {
  for (int i = 0; i < AREA_COUNT; ++i) delete areas[i];
}
