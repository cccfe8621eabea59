#ifndef VANTREL_ANALOGSENSORINDICATION_H
#define VANTREL_ANALOGSENSORINDICATION_H

#include "AEngineSensorIndication.h"

#include <vector>

// An analogue input of the unit's 12-bit converter over 3.3 V, read as the quantity its wiring
// gives (ohms, volts through one of the dividers, amps or the raw count) and then, optionally,
// through a calibration table of up to ten points into any other quantity.
class AnalogSensorIndication : public AEngineSensorIndication {
 public:
  enum Quantity { RESISTANCE = 0, VOLTAGE = 1, VOLTAGE_FINE = 2, VOLTAGE_HIGH = 3, SUPPLY_VOLTAGE = 4, CURRENT = 5, RAW = 6 };
  struct CalibrationValue {
    double input;
    double output;
    bool operator<(const CalibrationValue& other) const { return input < other.input; }
  };
  static constexpr size_t MAX_CALIBRATION_VALUES = 10;

  // input 1 to 12, as the unit names it (A1 to A12).
  explicit AnalogSensorIndication(uint8_t input);

  Kind getType() const override { return ANALOG; }
  // "type" (one of the quantities' names; "voltage" when missing or unknown) and the pairs
  // C<i>.quantity and C<i>.outputValue, i from 0 to 9, of which those with two numbers count.
  void loadFromIni(const IniFile& file, const std::string& section) override;
  const std::wstring& getIniEditorDefinition() const override;
  double getValue(const Engine_Data& record) const override;

  Quantity getQuantity() const { return quantity; }
  // Sorted by input value.
  const std::vector<CalibrationValue>& getCalibration() const { return calibration; }
  // The table applied to a value of the quantity.
  double calibrated(double value) const;

 private:
  double quantityValue(unsigned reading) const;

  Quantity quantity = VOLTAGE;
  std::vector<CalibrationValue> calibration;
};

#endif
