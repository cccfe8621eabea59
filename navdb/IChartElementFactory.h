#ifndef VANTREL_ICHARTELEMENTFACTORY_H
#define VANTREL_ICHARTELEMENTFACTORY_H

#include "ChartPosition.h"

#include <string>

class IChart;

// The screens of one element type: its descriptor word and display name, and the dialog in which the
// user creates or changes a custom element of the type. The database makes the records itself.
class IChartElementFactory {
 public:
  virtual ~IChartElementFactory() = default;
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
