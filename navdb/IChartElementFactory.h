#ifndef VANTREL_ICHARTELEMENTFACTORY_H
#define VANTREL_ICHARTELEMENTFACTORY_H

#include "ChartPosition.h"

#include <string>

class IChart;
class IChartElement;
class IIndexCorrectionCallback;

// The factory of one element type: empty elements to be filled from a record body or an ini form,
// the type's descriptor word and display name, and the dialog in which the user creates or changes
// a custom element of the type.
class IChartElementFactory {
 public:
  virtual ~IChartElementFactory() = default;
  // A new element with the record's defaults, owned by the caller; it keeps the callback for use
  // while it reads.
  virtual IChartElement* Create(IIndexCorrectionCallback* callback) = 0;
  // Runs the modal dialog that creates a custom element (isNew; index is then ignored) or changes
  // custom element index of chart, and stores the result in chart. position, when not null, is
  // where a new or changed element of a type with one position lies. Returns when the dialog ended.
  virtual void edit(IChart* chart, bool isNew, int index, ChartPosition* position) = 0;
  // The type's name in the type lists of the user interface.
  virtual std::wstring getName() = 0;
  // The type's descriptor word (IChartElement::getDescriptorWord).
  virtual const std::string& getStringDescriptor() = 0;
};

#endif
