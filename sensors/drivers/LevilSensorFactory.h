#ifndef VANTREL_LEVILSENSORFACTORY_H
#define VANTREL_LEVILSENSORFACTORY_H

#include "ASerialSensorFactory.h"

// Makes Levil AHRS sensors on a serial port (LevilSensor). Not among the stored sensor kinds yet:
// registering it is all that is needed to offer it.
class LevilSensorFactory : public ASerialSensorFactory {
 public:
  explicit LevilSensorFactory(std::unique_ptr<ISettingsFormRunner> forms);

  std::string getName() override { return "3rd party LevilSensor (RS232)"; }
  ISensor* Create() override;
};

#endif
