#ifndef VANTREL_RECORDFACTORY_H
#define VANTREL_RECORDFACTORY_H

#include "IChartElement.h"
#include "IChartElementFactory.h"
#include "utf8.h"

#include <string>

// The factory of one record class: the class's descriptor word, nothing to edit.
template <typename Record>
class RecordFactory : public IChartElementFactory {
 public:
  // Data sets are written, not edited.
  void edit(IChart*, bool, int, ChartPosition*) override {}
  std::wstring getName() override { return convertUtf8ToWString(getStringDescriptor()); }
  const std::string& getStringDescriptor() override { return IChartElement::getDescriptorWord(Record().getType()); }
};

#endif
