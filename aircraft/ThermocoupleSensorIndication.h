#ifndef VANTREL_THERMOCOUPLESENSORINDICATION_H
#define VANTREL_THERMOCOUPLESENSORINDICATION_H

#include "AEngineSensorIndication.h"
#include "Thermocouple.h"

// A thermocouple input. The unit reports every input as a type K element; an element of another
// type is read back through the voltage a type K element would have given, against the same cold
// junction.
class ThermocoupleSensorIndication : public AEngineSensorIndication {
 public:
  // input 0 to 7 (T1 to T8 on the unit).
  explicit ThermocoupleSensorIndication(uint8_t input);

  Kind getType() const override { return THERMOCOUPLE; }
  // "type": B, E, J, N, R, S or T; anything else is K.
  void loadFromIni(const IniFile& file, const std::string& section) override;
  const std::wstring& getIniEditorDefinition() const override;
  // Degrees Celsius.
  double getValue(const Engine_Data& record) const override;

  Thermocouple::Type getElementType() const { return type; }

 private:
  Thermocouple::Type type = Thermocouple::K;
};

#endif
