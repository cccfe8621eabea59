#ifndef VANTREL_FLIGHTGEARSENSORFACTORY_H
#define VANTREL_FLIGHTGEARSENSORFACTORY_H

#include "ASimulatorSensorFactory.h"

// Makes the sensor of the FlightGear flight simulator, which sends to UDP port 6789.
class FlightGearSensorFactory : public ASimulatorSensorFactory {
 public:
  static const char* const name;
  static constexpr int PORT = 6789;

  FlightGearSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                          std::unique_ptr<IUserNotice> notice);

  ISensor* Create() override;
  std::string getName() override { return name; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  bool isDataTypeSupported(ISensorData::Type type) override;
};

#endif
