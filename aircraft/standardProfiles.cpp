/*
 * Builds the default engine configuration as INI text values and hands out new link numbers. Three
 * helpers fill one IniFile, the sensor inputs from code and the CAN messages from a table, and the
 * result is made once and then shared read-only. Keys and type texts must be spelled as the
 * loaders of the sensor classes and CanMessage read them, since a key they do not find leaves a
 * default in force.
 */
#include "standardProfiles.h"

#include "timing.h"

#include <atomic>
#include <cstdint>

namespace {

// One row of the message table. There is no iv0 field, since addMessages writes 0 for it in every
// section.
struct EngineMessage {
  const char* name;
  const char* indicatedName;
  int id;
  int altId;
  const char* type;
  const char* timeout;
  const char* iv1;
  const char* ov0;
  const char* ov1;
};

// Kelvin to degrees Celsius.
#define TEMPERATURE "273.15", "-273.15", "0"
// Both macros fill the last three fields, iv1, ov0 and ov1, in that order. This one runs the line
// through (0, 0) and (1, 1), so the value passes unchanged; TEMPERATURE also has slope 1 and turns
// 300 into 26.85.
#define PLAIN "1", "0", "1"

// A row's position is its section number, from CAN0 to CAN27, so inserting a row renumbers those
// after it. Oil-Pressure-Absolute is divided by 1000, so 4500 reads 4.5. The two hours counters
// allow 120 seconds without a new frame where the others allow 2.
const EngineMessage engineMessages[] = {
    {"Rotax/EngineSpeed", "RPM", 500, 564, "FLOAT", "2", PLAIN},
    {"Rotax/Fuel-Flow", "Fuel Flow [L/h]", 524, 588, "FLOAT", "2", PLAIN},
    {"Rotax/Manifold-Air-Pressure", "MAP [hPa]", 528, 592, "FLOAT", "2", PLAIN},
    {"Rotax/Oil-Pressure-Absolute", "Oil Press [bar]", 532, 596, "FLOAT", "2", "1000", "0", "1"},
    {"Rotax/Oil-Temperature", "Oil Temp", 536, 600, "FLOAT", "2", TEMPERATURE},
    {"Rotax/Coolant-Temperature", "CT", 548, 612, "FLOAT", "2", TEMPERATURE},
    {"Rotax/EGT1", "EGT1", 628, 644, "FLOAT", "2", TEMPERATURE},
    {"Rotax/EGT2", "EGT2", 630, 646, "FLOAT", "2", TEMPERATURE},
    {"Rotax/EGT3", "EGT3", 632, 648, "FLOAT", "2", TEMPERATURE},
    {"Rotax/EGT4", "EGT4", 634, 650, "FLOAT", "2", TEMPERATURE},
    {"Rotax/Manifold-Air-Temp", "MAT", 640, 656, "FLOAT", "2", TEMPERATURE},
    {"Rotax/Engine-Ambient-Temp", "EAT", 642, 658, "FLOAT", "2", TEMPERATURE},
    {"Rotax/Throttle-Position", "Throttle", 692, 696, "FLOAT", "2", PLAIN},
    {"Rotax/Engine-Ambient-Pressure", "Engine Press [hPa]", 694, 698, "FLOAT", "2", PLAIN},
    {"Rotax/ECU-Bus-Voltage", "ECU Voltage", 950, 954, "FLOAT", "2", PLAIN},
    {"Rotax/Oil-Pressure", "Oil Press [hPa]", 1300, 1304, "FLOAT", "2", PLAIN},
    {"Rotax/Boost-Pressure", "Boost Press [hPa]", 1302, 1306, "FLOAT", "2", PLAIN},
    {"Rotax/Air-Flow", "Air Flow [g/min]", 1308, 1320, "FLOAT", "2", PLAIN},
    {"Rotax/Boost-Pressure-Error", "Boost Press Error [hPa]", 1312, 1324, "FLOAT", "2", PLAIN},
    {"Rotax/Target-Wastegate-Pos", "Target Wastegate Pos", 1316, 1328, "FLOAT", "2", PLAIN},
    {"Rotax/Engine-Status", "Engine Status", 556, 620, "ULONG", "2", PLAIN},
    {"Rotax/Engine-Hours", "Engine Hours", 1208, 1212, "FLOAT", "120", PLAIN},
    {"Rotax/ECU-Hours", "ECU Hours", 1216, 1220, "FLOAT", "120", PLAIN},
    {"Rotax/Timestamp", "Timestamp", 1224, 1228, "ULONG", "2", PLAIN},
    {"Rotax/Lane-A-Sensor-Status", "Lane A Sensor Status", 1500, 1504, "ULONG", "2", PLAIN},
    {"Rotax/Lane-B-Sensor-Status", "Lane B Sensor Status", 1516, 1520, "ULONG", "2", PLAIN},
    {"Rotax/Lane-A-Device-Status", "Lane A Device Status", 1508, 1512, "ULONG", "2", PLAIN},
    {"Rotax/Lane-B-Device-Status", "Lane B Device Status", 1524, 1528, "ULONG", "2", PLAIN},
};

#undef TEMPERATURE
#undef PLAIN

void addAnalogInputs(IniFile& set) {
  for (int i = 0; i <= 6; ++i) {
    const std::string section = "AnalogSensor" + std::to_string(i);
    set.set(section, "name", "A" + std::to_string(i + 1) + " [Ohm]");
    set.set(section, "type", "resistance");
  }
  set.set("AnalogSensor7", "name", "Voltage [V]");
  set.set("AnalogSensor7", "type", "supply voltage");
  set.set("AnalogSensor7", "C0.quantity", "23.3");
  set.set("AnalogSensor7", "C0.outputValue", "24");
  set.set("AnalogSensor8", "name", "BAT Amps");
  set.set("AnalogSensor8", "type", "voltage (fine)");
  // Pairs of input and output: 1.65, half of 3.3, is zero current, so an input of 0 means -31 and
  // not an absent current. Their order here is free, as the calibration is kept sorted by input.
  const char* const current[3][2] = {{"1.65", "0"}, {"0", "-31"}, {"3.3", "31"}};
  for (int i = 0; i < 3; ++i) {
    set.set("AnalogSensor8", "C" + std::to_string(i) + ".quantity", current[i][0]);
    set.set("AnalogSensor8", "C" + std::to_string(i) + ".outputValue", current[i][1]);
  }
  set.set("AnalogSensor9", "name", "Wideband");
  set.set("AnalogSensor9", "type", "voltage");
  for (int i : {10, 11}) {
    set.set("AnalogSensor" + std::to_string(i), "name", "A" + std::to_string(i) + " [V]");
    set.set("AnalogSensor" + std::to_string(i), "type", "voltage");
  }
  set.set("AnalogSensor12", "name", "A12 [Ohm]");
  set.set("AnalogSensor12", "type", "resistance");
}

void addThermocouplesAndCounters(IniFile& set) {
  // The index is the section number: CHT1 to CHT4 are ThcSensor0 to 3, EGT1 to EGT4 are ThcSensor4
  // to 7.
  const char* const names[] = {"CHT1", "CHT2", "CHT3", "CHT4", "EGT1", "EGT2", "EGT3", "EGT4"};
  for (int i = 0; i < 8; ++i) {
    set.set("ThcSensor" + std::to_string(i), "name", names[i]);
    set.set("ThcSensor" + std::to_string(i), "type", "K");
  }
  const char* const counters[] = {"RPM", "Fuel Flow [L/h]"};
  for (int i = 0; i < 2; ++i) {
    const std::string section = "CounterSensor" + std::to_string(i);
    set.set(section, "name", counters[i]);
    set.set(section, "ticksPerRevolution", "1");
    set.set(section, "minRisePeriod", "250");
    set.set(section, "minPeakTime", "125");
    set.set(section, "isPositiveLogic", "1");
  }
  // The filter keys are left out; CounterSensorIndication::loadFromIni gives missing ones 250, 125
  // and positive logic, the values written out for the two above.
  set.set("CounterSensor2", "name", "Fuel Flow [G/h]");
  set.set("CounterSensor2", "ticksPerRevolution", "1");
}

void addMessages(IniFile& set) {
  for (size_t i = 0; i < std::size(engineMessages); ++i) {
    const EngineMessage& m = engineMessages[i];
    const std::string section = "CAN" + std::to_string(i);
    set.set(section, "name", m.name);
    set.set(section, "indName", m.indicatedName);
    set.set(section, "id", std::to_string(m.id));
    set.set(section, "altId", std::to_string(m.altId));
    set.set(section, "type", m.type);
    set.set(section, "timeout", m.timeout);
    set.set(section, "iv0", "0");
    set.set(section, "iv1", m.iv1);
    set.set(section, "ov0", m.ov0);
    set.set(section, "ov1", m.ov1);
  }
}

}  // namespace

const IniFile& standardEngineSensorSet() {
  // Initialised once, even when threads call together, and valid until the program ends; a caller
  // that needs changes must work on a copy.
  static const IniFile set = [] {
    IniFile made;
    addAnalogInputs(made);
    addThermocouplesAndCounters(made);
    addMessages(made);
    return made;
  }();
  return set;
}

std::string freshEngineSensorLink() {
  static std::atomic<int64_t> last{getEpochSecs()};
  // The increment is atomic, so two threads cannot get the same link. A first call at second 1000
  // yields 1001, the next 1002.
  return std::to_string(++last);
}
