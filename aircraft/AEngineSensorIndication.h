#ifndef VANTREL_AENGINESENSORINDICATION_H
#define VANTREL_AENGINESENSORINDICATION_H

#include "EfficientLowPassFilter.h"
#include "IniFile.h"

#include <cstdint>
#include <string>

class Engine_Data;

// One engine input of the sensor unit as a profile has it wired: its name, its settings section
// ("<link>.<ini name>" of data/aircrafts.ini), the form that edits that section, and the
// conversion of the input's raw reading in an Engine_Data record into a physical value, also
// smoothed. The channels never write their sections: the form edits them and the profile reads
// them again.
class AEngineSensorIndication {
 public:
  enum Kind { ANALOG = 0, COUNTER = 1, THERMOCOUPLE = 2 };

  virtual ~AEngineSensorIndication() = default;
  AEngineSensorIndication(const AEngineSensorIndication&) = delete;
  AEngineSensorIndication& operator=(const AEngineSensorIndication&) = delete;

  virtual Kind getType() const = 0;
  // The kind's keys; a missing section reads as an empty one. Every kind reads the name.
  virtual void loadFromIni(const IniFile& file, const std::string& section);
  // The display name; a long one breaks into two lines at the underscore nearest its middle.
  const std::wstring& getName() const { return name; }
  // The setup descriptor of the kind's form.
  virtual const std::wstring& getIniEditorDefinition() const = 0;
  // The value of this input in the record; NaN or infinite where it has none.
  virtual double getValue(const Engine_Data& record) const = 0;
  // The section suffix ("AnalogSensor0") and the input's name on the unit ("A1").
  const std::string& getIniName() const { return iniName; }
  const std::wstring& getInterfaceName() const { return interfaceName; }
  // getValue through a low-pass filter on the program's clock: an old value keeps the weight 0.15
  // after one second, and calls within 0.1 s of the last sample taken return the same value. A
  // value that is not finite passes as it is and restarts the filter.
  double getFilteredValue(const Engine_Data& record);

  // The name's line break, by itself.
  static std::wstring breakName(std::wstring name);

 protected:
  AEngineSensorIndication(uint8_t channel, std::string iniName, std::wstring interfaceName);
  // The base's record of the descriptor, which each kind extends.
  static const std::wstring& baseDefinition();

  // The index into the record's arrays.
  const uint8_t channel;

 private:
  std::string iniName;
  std::wstring interfaceName;
  std::wstring name;
  EfficientLowPassFilter<double, double> filter;
};

#endif
