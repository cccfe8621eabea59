#ifndef VANTREL_PLACEHOLDERSENSORFACTORY_H
#define VANTREL_PLACEHOLDERSENSORFACTORY_H

#include "ISensorFactory.h"

// Holds the stored position of a sensor kind this build does not have, so that every later
// "FactoryIndex" keeps naming its own factory. It makes no sensor: a section naming it falls back
// to the null sensor, and its set-up tells the user the kind is not available.
class PlaceholderSensorFactory : public ISensorFactory {
 public:
  // slotName: the class the position belongs to, as the stored order lists it.
  explicit PlaceholderSensorFactory(std::string slotName) : slotName(std::move(slotName)) {}

  void loadSetupFromIni(IniFile*, const std::string&) override {}
  bool setup(IniFile* ini, const std::string& section) override;
  ISensor* Create() override { return nullptr; }
  std::string getName() override { return slotName + " (not available)"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  bool isDataTypeSupported(ISensorData::Type) override { return false; }

 private:
  std::string slotName;
};

#endif
