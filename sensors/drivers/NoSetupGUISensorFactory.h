#ifndef VANTREL_NOSETUPGUISENSORFACTORY_H
#define VANTREL_NOSETUPGUISENSORFACTORY_H

#include "ISensorFactory.h"

#include <array>
#include <string>
#include <vector>

// The base of the factories of sensors without a settings form: their sections hold nothing to
// read and their set-up always succeeds. A derived factory makes the sensor.
class NoSetupGUISensorFactory : public ISensorFactory {
 public:
  NoSetupGUISensorFactory(std::vector<ISensorData::Type> types, std::string name);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override {}
  bool setup(IniFile* ini, const std::string& section) override { return true; }
  std::string getName() override { return name; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return types; }
  bool isDataTypeSupported(ISensorData::Type type) override;

 private:
  const std::vector<ISensorData::Type> types;
  const std::string name;
  std::array<bool, ISensorData::TYPE_COUNT> supported{};
};

#endif
