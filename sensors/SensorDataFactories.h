#ifndef VANTREL_SENSORDATAFACTORIES_H
#define VANTREL_SENSORDATAFACTORIES_H

#include "ISensorData.h"
#include "ISensorDataFactory.h"
#include "ISensorRecordFactory.h"

#include <array>
#include <memory>

// One record factory per sensor-data type, owned; whoever knows a type only by number makes its
// empty record here. The hub hands it to the drivers as their record factory.
class SensorDataFactories final : public ISensorRecordFactory {
 public:
  // The factories of all 25 types with their display names.
  void addStandardFactories();
  // Sets the factory of the type, deleting the one it replaces. A type outside 0 to 24 is refused
  // and the factory deleted.
  bool add(ISensorData::Type type, ISensorDataFactory* factory);
  // The factory of the type, or null.
  ISensorDataFactory* get(ISensorData::Type type) const;
  // A new empty record of the type (owned by the caller), or null without a factory.
  ISensorData* createSensorData(ISensorData::Type type) const override;

 private:
  std::array<std::unique_ptr<ISensorDataFactory>, ISensorData::TYPE_COUNT> factories;
};

#endif
