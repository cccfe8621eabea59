#ifndef VANTREL_PLACEHOLDERELEMENTFACTORY_H
#define VANTREL_PLACEHOLDERELEMENTFACTORY_H

#include "IChartElement.h"
#include "IChartElementFactory.h"

#include <string>

// Stands in for the chart-element factory of one record class until the factories with their
// editing dialogs exist: it makes the empty records the navigation database reads, nothing more.
template <typename Record>
class PlaceholderElementFactory : public IChartElementFactory {
 public:
  PlaceholderElementFactory() : descriptor(IChartElement::getDescriptorWord(Record().getType())) {}

  IChartElement* Create(IIndexCorrectionCallback*) override { return new Record; }
  const std::string& getStringDescriptor() override { return descriptor; }

 private:
  const std::string& descriptor;
};

#endif
