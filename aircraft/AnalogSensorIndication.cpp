/*
 * Converts a raw analog reading into the quantity the profile selects, then maps that through the
 * profile's calibration points. loadFromIni sets both the quantity and the sorted points, and
 * getValue applies them to a record. A channel without a place in the record, or a resistive
 * sender that reads as open, gives a value that is not finite, which the base class passes on
 * unfiltered. The form's descriptor names the same keys that loadFromIni reads, so the two must
 * change together.
 */
#include "AnalogSensorIndication.h"

#include "Engine_Data.h"
#include "iniSection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// quantityOf casts a position in this list to Quantity, so the order must match the enum's.
constexpr const char* quantityNames[] = {"resistance", "voltage", "voltage (fine)", "voltage (high)",
                                         "supply voltage", "current", "raw"};

// The unit's divider resistor against which a resistive sender is read, in ohms.
constexpr double referenceOhms = 498.8917621785534;
// A sender reading above this is open (no sender or a broken wire).
constexpr double openOhms = 100000.0;
constexpr unsigned highestClosedReading = 4093;
constexpr double fullScale = 4095.0;
constexpr double converterVolts = 3.3;
// The current input's shunt: amps per volt after the amplifier.
constexpr double currentGain = 4.333333333333333 * 0.002004777246801295;
// Points closer than this count as one.
constexpr double samePoint = 0.0001;

AnalogSensorIndication::Quantity quantityOf(const std::string& text) {
  for (size_t i = 0; i < std::size(quantityNames); ++i) {
    if (text == quantityNames[i]) return static_cast<AnalogSensorIndication::Quantity>(i);
  }
  return AnalogSensorIndication::VOLTAGE;
}

}  // namespace

// Inputs up to 9 use the index one lower, those from 10 their own number: A9 is channel 8, A10 is
// channel 10, and no input takes 9.
AnalogSensorIndication::AnalogSensorIndication(uint8_t input)
    : AEngineSensorIndication(input < 10 ? static_cast<uint8_t>(input - 1) : input,
                              "AnalogSensor" + std::to_string(input < 10 ? input - 1 : input),
                              L"A" + std::to_wstring(input)) {}

void AnalogSensorIndication::loadFromIni(const IniFile& file, const std::string& section) {
  AEngineSensorIndication::loadFromIni(file, section);
  quantity = quantityOf(file.get(section, "type"));
  calibration.clear();
  for (size_t i = 0; i < MAX_CALIBRATION_VALUES; ++i) {
    const std::string key = "C" + std::to_string(i);
    const std::optional<double> input = findDoubleInIni(file, section, key + ".quantity");
    const std::optional<double> output = findDoubleInIni(file, section, key + ".outputValue");
    // A point with only one of its two keys is dropped.
    if (!input || !output) continue;
    calibration.push_back({*input, *output});
  }
  // calibrated needs the points in rising order to find the segment.
  std::stable_sort(calibration.begin(), calibration.end());
}

const std::wstring& AnalogSensorIndication::getIniEditorDefinition() const {
  static const std::wstring definition = [] {
    std::wstring text = baseDefinition() +
                        L"type,Quantity,resistance\\;voltage (high)\\;voltage\\;voltage (fine)\\;supply "
                        L"voltage\\;current\\;raw,ONE_OF;";
    for (size_t i = 0; i < MAX_CALIBRATION_VALUES; ++i) {
      const std::wstring key = L"C" + std::to_wstring(i);
      const std::wstring number = std::to_wstring(i + 1);
      text += key + L".quantity,Input Value " + number + L":,,DOUBLE;";
      text += key + L".outputValue,Output Value " + number + L":,,DOUBLE;";
    }
    return text;
  }();
  return definition;
}

double AnalogSensorIndication::quantityValue(unsigned reading) const {
  const double d = reading / fullScale;
  switch (quantity) {
    case RESISTANCE: {
      if (reading > highestClosedReading) return std::numeric_limits<double>::infinity();
      // A reading of 4074 gives about 96800 ohms and 4075 about 101600, which already counts as
      // open; the test above keeps 4095 from dividing by zero.
      const double ohms = referenceOhms * d / (1 - d);
      return ohms > openOhms ? std::numeric_limits<double>::infinity() : ohms;
    }
    case VOLTAGE: return d * converterVolts * 1300 / 300;
    case VOLTAGE_FINE: return d * converterVolts;
    case VOLTAGE_HIGH: return d * converterVolts * 2600 / 300;
    case SUPPLY_VOLTAGE: return d * converterVolts * 110 / 10;
    case CURRENT: return d * converterVolts * currentGain;
    case RAW: break;
  }
  return reading;
}

double AnalogSensorIndication::getValue(const Engine_Data& record) const {
  if (channel >= Engine_Data::ANALOG_COUNT) return std::numeric_limits<double>::quiet_NaN();
  return calibrated(quantityValue(record.analog[channel]));
}

// Between two points along their segment; before the first and after the last along the first
// and the last segment.
double AnalogSensorIndication::calibrated(double value) const {
  const size_t n = calibration.size();
  if (n == 0) return value;
  if (n == 1) {
    const CalibrationValue& only = calibration.front();
    // One point fixes a line through zero: the point 2 to 10 turns 3 into 15. An input near zero
    // allows no ratio.
    return std::fabs(only.input) < samePoint ? value : value * (only.output / only.input);
  }
  size_t i = 0;
  while (i < n - 2 && !(value <= calibration[i + 1].input)) ++i;
  // Outside the segment one weight is negative. With the points 10 to 100 and 20 to 300, the value
  // 25 gives a = 15, b = -5 and (15 * 300 - 5 * 100) / 10 = 400.
  const double a = value - calibration[i].input;
  const double b = calibration[i + 1].input - value;
  const double w = a + b;
  if (w < samePoint) return calibration[i].output;
  return (a * calibration[i + 1].output + b * calibration[i].output) / w;
}
