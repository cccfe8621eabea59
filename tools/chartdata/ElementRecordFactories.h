#ifndef VANTREL_ELEMENTRECORDFACTORIES_H
#define VANTREL_ELEMENTRECORDFACTORIES_H

#include "IChartElementFactory.h"

#include <memory>
#include <vector>

// A factory table that makes every element type its own record class.
class ElementRecordFactories {
 public:
  ElementRecordFactories();
  ~ElementRecordFactories();
  ElementRecordFactories(const ElementRecordFactories&) = delete;
  ElementRecordFactories& operator=(const ElementRecordFactories&) = delete;

  // Indexed by element type, as the chart element kit holds them.
  const std::vector<IChartElementFactory*>& table() const { return factories; }

 private:
  std::vector<IChartElementFactory*> factories;
};

#endif
