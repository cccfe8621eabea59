#ifndef VANTREL_TEST_RECORDFACTORIES_H
#define VANTREL_TEST_RECORDFACTORIES_H

#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "GroundGeometryElement.h"
#include "IChartElementFactory.h"
#include "RecordFactory.h"
#include "SampleElementFactories.h"

#include <memory>
#include <vector>

// The factory table of a context: the real records for airports, airspaces, airways and ground
// geometry, the sample record for the other types.
class RecordFactories {
 public:
  RecordFactories() : table_(samples.table()) {
    replace(IChartElement::AIRSPACE, new RecordFactory<AirspaceElement>);
    replace(IChartElement::AIRWAY_SEGMENT, new RecordFactory<AirwayElement>);
    replace(IChartElement::AIRPORT, new RecordFactory<AirportElement>);
    replace(IChartElement::GROUNDGEOMETRY, new RecordFactory<GroundGeometryElement>);
  }
  const std::vector<IChartElementFactory*>& table() const { return table_; }

 private:
  void replace(IChartElement::Type type, IChartElementFactory* factory) {
    owned.emplace_back(factory);
    table_[type] = factory;
  }

  SampleElementFactories samples;
  std::vector<std::unique_ptr<IChartElementFactory>> owned;
  std::vector<IChartElementFactory*> table_;
};

#endif
