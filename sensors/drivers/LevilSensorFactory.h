#ifndef VANTREL_LEVILSENSORFACTORY_H
#define VANTREL_LEVILSENSORFACTORY_H

#include "ASerialSensorFactory.h"

// Makes Levil AHRS sensors on a serial port (LevilSensor). No stored slot names it, so the program
// does not offer it; registering it is all that would be needed. (Levil devices on the network are
// served by the GDL90 sensor.)
class LevilSensorFactory : public ASerialSensorFactory {
 public:
  explicit LevilSensorFactory(std::unique_ptr<ISettingsFormRunner> forms);

  std::string getName() override { return "3rd party LevilSensor (RS232)"; }
  ISensor* Create() override;
};

#endif
