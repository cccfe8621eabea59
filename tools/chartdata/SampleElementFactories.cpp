#include "SampleElementFactories.h"

#include "SamplePointElement.h"

namespace {

class SampleElementFactory : public IChartElementFactory {
 public:
  explicit SampleElementFactory(IChartElement::Type type) : type(type) {}
  IChartElement* Create(IIndexCorrectionCallback* callback) override { return new SamplePointElement(type, callback); }
  const std::string& getStringDescriptor() override { return IChartElement::getDescriptorWord(type); }

 private:
  IChartElement::Type type;
};

}  // namespace

SampleElementFactories::SampleElementFactories() {
  for (int t = 0; t < IChartElement::TYPE_COUNT; ++t) {
    factories.push_back(new SampleElementFactory(static_cast<IChartElement::Type>(t)));
  }
}

SampleElementFactories::~SampleElementFactories() {
  for (IChartElementFactory* factory : factories) delete factory;
}
