#ifndef VANTREL_ACONFIGPROFILE_H
#define VANTREL_ACONFIGPROFILE_H

#include "IConfigOverride.h"

#include <string>

class IProfileEnvironment;
class SensorManager;

// What every ready-made profile keeps: the sensor hub whose factories it sets up, the environment
// of its set-up steps, its caption, description and icon.
class AConfigProfile : public IConfigOverride {
 public:
  // iconFile: relative to the program's home; empty for no icon.
  AConfigProfile(SensorManager* sensorHub, IProfileEnvironment* environment, std::wstring name,
                 std::wstring description, const std::string& iconFile);

  std::wstring getName() override { return name; }
  std::wstring getDescription() override { return description; }
  std::string getIconFile() override { return iconFile; }

 protected:
  SensorManager* hub() const { return sensorHub; }
  // The position of the named factory; -1 (logged) when it is not registered.
  int requireFactory(const std::string& name) const;
  // Section S1 becomes the one sensor of the named factory at the position.
  static void writeSingleSensor(IniFile* ini, const std::string& factoryName, int factoryIndex);
  // The flight-state sensor in the mode as the one sensor, with its tuning defaults; false (logged)
  // when its factory is not registered.
  bool writeFlightStateSensor(IniFile* ini, const char* mode) const;
  // Sensor 1 becomes the default of every type it supplies.
  void applyDefaults(IniFile* ini) const;

  SensorManager* sensorHub;
  IProfileEnvironment* environment;

 private:
  std::wstring name;
  std::wstring description;
  std::string iconFile;
};

#endif
