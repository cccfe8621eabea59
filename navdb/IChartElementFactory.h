#ifndef VANTREL_ICHARTELEMENTFACTORY_H
#define VANTREL_ICHARTELEMENTFACTORY_H

#include <string>

class IChartElement;
class IIndexCorrectionCallback;

// Creates the empty elements of one element type, to be filled from a record body or an ini form.
class IChartElementFactory {
 public:
  virtual ~IChartElementFactory() = default;
  // A new element with the record's defaults, owned by the caller; it keeps the callback for use
  // while it reads.
  virtual IChartElement* Create(IIndexCorrectionCallback* callback) = 0;
  // The type's descriptor word (IChartElement::getDescriptorWord).
  virtual const std::string& getStringDescriptor() = 0;
};

#endif
