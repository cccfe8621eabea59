#ifndef VANTREL_SAMPLEELEMENTFACTORIES_H
#define VANTREL_SAMPLEELEMENTFACTORIES_H

#include "IChartElement.h"
#include "IChartElementFactory.h"

#include <memory>
#include <vector>

// A factory table that makes every element type a SamplePointElement.
class SampleElementFactories {
 public:
  SampleElementFactories();
  ~SampleElementFactories();

  // Indexed by element type, as the context holds it.
  const std::vector<IChartElementFactory*>& table() const { return factories; }

 private:
  std::vector<IChartElementFactory*> factories;
};

#endif
