#ifndef VANTREL_TEMPERATUREFACTORY_H
#define VANTREL_TEMPERATUREFACTORY_H

#include "ISensorDataFactory.h"

// Makes inside (cabin) or outside temperature records with value 0 and time 0.
class TemperatureFactory : public ISensorDataFactory {
 public:
  explicit TemperatureFactory(bool inside) : inside(inside) {}

  ISensorData* Create() override;
  std::string getName() override;

 private:
  bool inside;
};

#endif
