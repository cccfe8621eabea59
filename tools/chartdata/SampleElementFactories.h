#ifndef VANTREL_SAMPLEELEMENTFACTORIES_H
#define VANTREL_SAMPLEELEMENTFACTORIES_H

#include "IChartElement.h"
#include "IChartElementFactory.h"

#include <memory>
#include <vector>

class IIndexCorrectionCallback;

// A factory table for every element type, and the maker of the sample records that the database
// then reads every type into (ChartServices::makeRecord).
class SampleElementFactories {
 public:
  SampleElementFactories();
  ~SampleElementFactories();

  // Indexed by element type, as the chart element kit holds them.
  const std::vector<IChartElementFactory*>& table() const { return factories; }
  // A SamplePointElement of the type.
  static IChartElement* makeRecord(IChartElement::Type type, IIndexCorrectionCallback* callback);

 private:
  std::vector<IChartElementFactory*> factories;
};

#endif
