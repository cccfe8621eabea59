#ifndef VANTREL_PRESSUREFACTORY_H
#define VANTREL_PRESSUREFACTORY_H

#include "ISensorDataFactory.h"

// Makes inside (cabin) or outside pressure records with value 0 and time 0.
class PressureFactory : public ISensorDataFactory {
 public:
  explicit PressureFactory(bool inside) : inside(inside) {}

  ISensorData* Create() override;
  std::string getName() override;

 private:
  bool inside;
};

#endif
