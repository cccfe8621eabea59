#ifndef VANTREL_THERMOCOUPLE_H
#define VANTREL_THERMOCOUPLE_H

#include <map>

// Conversion between the thermoelectric voltage (mV) and the temperature (degrees C) of the standard
// thermocouple types, by linear interpolation in reference tables taken every 10 degrees C. Outside a
// table the end value is held.
namespace Thermocouple {

// In the order the settings offer the types. Its type is fixed so that any stored number is a Type
// value the conversions can read as K.
enum Type : int { K = 0, B = 1, E = 2, J = 3, N = 4, R = 5, S = 6, T = 7 };

// The cold junction shifts the temperature, not the voltage, so the two conversions are exact inverses
// wherever a table is monotonic. A value outside the eight types is read as type K.
double calcVoltageFromTemp(double temperature, Type type, double coldJunctionTemperature);
double calcTempFromVoltage(double voltage, Type type, double coldJunctionTemperature);

// The reference table of a type: temperature to voltage.
const std::map<double, double>& temp2voltage(Type type);
// Voltage to temperature; where temperatures share a voltage the highest of them is kept.
const std::map<double, double>& voltage2temp(Type type);

}  // namespace Thermocouple

#endif
