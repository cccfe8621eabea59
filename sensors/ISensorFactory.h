#ifndef VANTREL_ISENSORFACTORY_H
#define VANTREL_ISENSORFACTORY_H

#include "ISensorData.h"

#include <string>
#include <vector>

class IniFile;
class ISensor;

// Makes one kind of sensor from its stored section. The factory's position among the registered
// factories is the section's "FactoryIndex", so registrations keep their order.
class ISensorFactory {
 public:
  virtual void OnScreenChanged() {}
  // Takes the sensor's settings from the section before the next Create.
  virtual void loadSetupFromIni(IniFile* ini, const std::string& section) = 0;
  // The factory's own set-up dialog over the section; true when the user accepted it.
  virtual bool setup(IniFile* ini, const std::string& section) = 0;
  // The setup descriptor of the form setup runs: the hub holds what a section stores to its ranges
  // before the factory reads it (settingsFormRange.h). Empty for a kind without one.
  virtual std::wstring settingsForm() const { return std::wstring(); }
  // A new sensor, owned by the caller.
  virtual ISensor* Create() = 0;
  virtual std::string getName() = 0;
  virtual std::vector<ISensorData::Type> getSupportedDataTypes() = 0;
  virtual bool isDataTypeSupported(ISensorData::Type type) = 0;
  virtual ~ISensorFactory() = default;
};

#endif
