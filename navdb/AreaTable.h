#ifndef VANTREL_AREATABLE_H
#define VANTREL_AREATABLE_H

#include "IArea.h"

#include <memory>

// The world-wide area tree as one flat array of areas, built at construction: the position of an
// area is its area index, the root is 0. The table owns the areas.
class AreaTable {
 public:
  static constexpr int AREA_COUNT = 431576;
  static constexpr int LEAF_COUNT = 259200;

  AreaTable();
  ~AreaTable();
  AreaTable(const AreaTable&) = delete;
  AreaTable& operator=(const AreaTable&) = delete;

  // Null outside 0 to AREA_COUNT - 1.
  IArea* get(int index) const {
    return static_cast<unsigned int>(index) < static_cast<unsigned int>(AREA_COUNT) ? areas[index] : nullptr;
  }
  IArea** data() { return areas.get(); }

 private:
  std::unique_ptr<IArea*[]> areas;
};

#endif
