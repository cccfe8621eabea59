#ifndef VANTREL_SENSORDATAFACTORY_H
#define VANTREL_SENSORDATAFACTORY_H

#include "ISensorDataFactory.h"

#include <string>
#include <utility>

// The factory of a record class whose no-argument constructor makes the empty record.
template <typename Record>
class SensorDataFactory : public ISensorDataFactory {
 public:
  explicit SensorDataFactory(std::string name) : name(std::move(name)) {}

  ISensorData* Create() override { return new Record(); }
  std::string getName() override { return name; }

 private:
  std::string name;
};

#endif
