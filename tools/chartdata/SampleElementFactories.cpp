/*
 * Builds a table of factories that differ only in the element type they carry, and makes sample
 * records for a given type. The table owns its factories.
 */
#include "SampleElementFactories.h"

#include "SamplePointElement.h"
#include "utf8.h"

namespace {

class SampleElementFactory : public IChartElementFactory {
 public:
  explicit SampleElementFactory(IChartElement::Type type) : type(type) {}
  // Sample data sets are written, not edited.
  void edit(IChart*, bool, int, ChartPosition*) override {}
  std::wstring getName() override { return convertUtf8ToWString(getStringDescriptor()); }
  const std::string& getStringDescriptor() override { return IChartElement::getDescriptorWord(type); }

 private:
  IChartElement::Type type;
};

}  // namespace

SampleElementFactories::SampleElementFactories() {
  // Running through the type values in order puts each factory at the index of its own type.
  for (int t = 0; t < IChartElement::TYPE_COUNT; ++t) {
    factories.push_back(new SampleElementFactory(static_cast<IChartElement::Type>(t)));
  }
}

// The caller receives a new object and has to delete it.
IChartElement* SampleElementFactories::makeRecord(IChartElement::Type type, IIndexCorrectionCallback* callback) {
  return new SamplePointElement(type, callback);
}

SampleElementFactories::~SampleElementFactories() {
  for (IChartElementFactory* factory : factories) delete factory;
}
