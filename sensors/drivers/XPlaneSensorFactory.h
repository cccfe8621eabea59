/*
 * Declares the X-Plane factory, whose port and buffer size are constants rather than settings.
 */
#ifndef VANTREL_XPLANESENSORFACTORY_H
#define VANTREL_XPLANESENSORFACTORY_H

#include "ASimulatorSensorFactory.h"

#include <array>

// Makes the sensor of the X-Plane flight simulator, whose data output goes to UDP port 49000.
class XPlaneSensorFactory : public ASimulatorSensorFactory {
 public:
  static const char* const name;
  static const std::vector<ISensorData::Type> supportedTypes;
  static constexpr int PORT = 49000;
  // Room for 14 records, as 5 + 14 * 36 = 509 bytes; a fifteenth would need 545.
  static constexpr int RECEIVE_BUFFER_SIZE = 512;

  XPlaneSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                      std::unique_ptr<IUserNotice> notice);

  ISensor* Create() override;
  std::string getName() override { return name; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  bool isDataTypeSupported(ISensorData::Type type) override;

 private:
  // Indexed by type. The braces start every entry at false, and the constructor sets those in
  // supportedTypes.
  std::array<bool, ISensorData::TYPE_COUNT> supported{};
};

#endif
