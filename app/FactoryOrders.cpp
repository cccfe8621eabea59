/*
 * Supplies the constant tables behind the factory lists and looks slots up in them by key or by
 * name. factorySlots picks the table, and both the stored-position lookup and the maker check go
 * through it, so they work on the same data that registration iterates. The tables are
 * function-local statics, built on first use and then left unchanged, so references and slot
 * pointers handed out stay valid while the program runs.
 */
#include "FactoryOrders.h"

#include "diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace {

// Numbers the names by their place: the slot is built before push_back grows the vector, so size()
// gives 0 for the first name and 2 for the third.
std::vector<FactorySlot> positioned(const std::vector<std::string>& names) {
  std::vector<FactorySlot> slots;
  for (const std::string& name : names) slots.push_back({name, static_cast<int>(slots.size())});
  return slots;
}

// In call order; keyed by record type.
const std::vector<FactorySlot>& sensorDataSlots() {
  // The keys do not follow the positions throughout: Altitude_Data comes fifth with key 5 and
  // Position_Data sixth with key 4. Looking up "4" therefore yields Position_Data, not the fifth
  // entry.
  static const std::vector<FactorySlot> slots{
      {"SensorDataFactory<GPS_Data>", 0},
      {"SensorDataFactory<Attitude_Data>", 1},
      {"SensorDataFactory<Heading_Data>", 2},
      {"SensorDataFactory<Acceleration_Data>", 3},
      {"SensorDataFactory<Altitude_Data>", 5},
      {"SensorDataFactory<Position_Data>", 4},
      {"SensorDataFactory<GroundSpeed_Data>", 6},
      {"SensorDataFactory<VerticalSpeed_Data>", 7},
      {"SensorDataFactory<TurnRate_Data>", 8},
      {"SensorDataFactory<AirSpeed_Data>", 9},
      {"PressureFactory(inside)", 10},
      {"PressureFactory(outside)", 11},
      {"TemperatureFactory(inside)", 12},
      {"TemperatureFactory(outside)", 13},
      {"SensorDataFactory<Raw_Data>", 14},
      {"SensorDataFactory<Traffic_Data>", 15},
      {"LocGsFactory(localizer)", 16},
      {"LocGsFactory(glideslope)", 17},
      {"SensorDataFactory<UATUplink_Data>", 18},
      {"SensorDataFactory<AngleOfAttack_Data>", 19},
      {"SensorDataFactory<ExtendedHeading_Data>", 20},
      {"SensorDataFactory<Engine_Data>", 21},
      {"SensorDataFactory<Wideband_Data>", 22},
      {"SensorDataFactory<CAN_Data>", 23},
      {"SensorDataFactory<RadarData>", 24},
  };
  return slots;
}

const std::vector<FactorySlot>& sensorSlots() {
  static const std::vector<FactorySlot> slots = positioned(
      {"FlightStateIMUFactory", "LogFileSensorFactory", "UDPSensorFactory", "FlyBoxSensorFactory",
       "FlightGearSensorFactory", "XPlaneSensorFactory", "GDL90SensorFactory", "PositionSimulationSensorFactory",
       "RPCSensorFactory", "USBSensorFactory", "MissionDataSensorFactory", "RTLSDRSensorFactory"});
  return slots;
}

const std::vector<FactorySlot>& forwarderSlots() {
  static const std::vector<FactorySlot> slots = positioned({"LogFileForwarderFactory", "UDPForwarderFactory"});
  return slots;
}

// Each panel factory with the FactoryName it stores.
const std::vector<FactorySlot>& panelSlots() {
  // The lambda runs once, on the first call, and gives each pair its position as key, so
  // Map2DFactory gets 2. The stored name can differ from the class name, as with
  // TurnRateIndicatorFactory and "TurnCoordinator", so both are listed.
  static const std::vector<FactorySlot> slots = [] {
    const std::pair<const char*, const char*> named[] = {
        {"AttitudeIndicatorFactory", "AttitudeIndicator"},
        {"TurnRateIndicatorFactory", "TurnCoordinator"},
        {"Map2DFactory", "2D-Map"},
        {"Map3DFactory", "3D-Map"},
        {"AltimeterFactory", "Altimeter"},
        {"CompassFactory", "Compass"},
        {"OneSegmentPanelFactory", "OneSegmentPanel"},
        {"WarningLampFactory", "WarningLamp"},
        {"VerticalSpeedIndicatorFactory", "VerticalSpeedIndicator"},
        {"SpeedIndicatorFactory", "Ground/AirSpeedIndicator"},
        {"SlipIndicatorFactory", "Slip/Skid Indicator"},
        {"GMeterFactory", "G-Meter"},
        {"BatteryPanelFactory", "BatteryPanel"},
        {"CheckListPanelFactory", "CheckListPanel"},
        {"GliderPanelFactory", "GliderPanel"},
        {"DetailsPanelFactory", "Details"},
        {"SideViewPanelFactory", "SideViewPanel"},
        {"GlideInfoPanelFactory", "GlideInfoPanel"},
        {"EngineIndicatorFactory", "EngineIndicator"},
        {"TextPanelFactory", "TextPanel"},
        {"BarPanelFactory", "BarPanel"},
        {"VideoPanelFactory", "VideoPanel"},
    };
    std::vector<FactorySlot> list;
    for (const auto& [name, storedName] : named) list.push_back({name, static_cast<int>(list.size()), storedName});
    return list;
  }();
  return slots;
}

const std::vector<FactorySlot>& procedureSlots() {
  static const std::vector<FactorySlot> slots = positioned({"NullProcedureFactory", "DirectProcedureFactory",
                                                            "HoldingProcedureFactory", "ApproachProcedureFactory",
                                                            "InterceptProcedureFactory"});
  return slots;
}

// The leading decimal number of a stored text; false when it does not begin with one or it
// does not fit.
bool leadingNumber(const std::string& text, long& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol reports overflow through errno and does not reset it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  value = std::strtol(begin, &end, 10);
  // Text after the digits is ignored: "12abc" gives 12, while "abc" or an empty text leaves end at
  // begin and fails.
  return end != begin && errno == 0;
}

}  // namespace

const std::vector<FactorySlot>& factorySlots(FactoryList list) {
  switch (list) {
    case FactoryList::SENSOR_DATA: return sensorDataSlots();
    case FactoryList::SENSOR: return sensorSlots();
    case FactoryList::FORWARDER: return forwarderSlots();
    case FactoryList::PANEL: return panelSlots();
    // PROCEDURE leaves the switch and is served by the final return.
    case FactoryList::PROCEDURE: break;
  }
  return procedureSlots();
}

const FactorySlot* slotOfStoredIndex(FactoryList list, const std::string& storedText) {
  long index = 0;
  if (!leadingNumber(storedText, index)) return nullptr;
  const std::vector<FactorySlot>& slots = factorySlots(list);
  // Compares keys, not positions, which matters for the sensor-data list. "-1" parses as a number
  // but matches no key, so it ends in null.
  const auto found = std::find_if(slots.begin(), slots.end(), [index](const FactorySlot& slot) { return slot.key == index; });
  return found != slots.end() ? &*found : nullptr;
}

const std::vector<ProfileSection>& configProfileSections() {
  static const std::vector<ProfileSection> sections{
      {L"1. Flight Planning:", {"PositionSimulatorConfig"}},
      {L"2. Go Flying (no extra hardware):", {"InternalSensorConfig", "InternalGNSSConfig"}},
      {L"3. Go Flying (with extra hardware):",
       {"QuorvoVerovazaBrimolithConfig", "Brimolith2Config", "TalosConfig", "LevilConfig", "GDL90Config",
        "GDL90WeatherTraffic", "PilotAwareConfig", "FlyBoxConfig", "ElektraSolarConfig"}},
      {L"4. Flight Review / Simulation / Other:", {"LogFileConfig", "FlightSimulatorConfig", "CustomConfig"}},
  };
  return sections;
}

bool everyMakerHasASlot(FactoryList list, const std::vector<std::string>& makerNames) {
  const std::vector<FactorySlot>& slots = factorySlots(list);
  // The loop goes on after an unknown name so that each one gets its own message; an empty list of
  // makers gives true.
  bool complete = true;
  for (const std::string& name : makerNames) {
    // The whole name must match, argument included: "PressureFactory" alone is not found where the
    // slots are "PressureFactory(inside)" and "PressureFactory(outside)".
    const bool known = std::any_of(slots.begin(), slots.end(), [&name](const FactorySlot& slot) { return slot.name == name; });
    if (known) continue;
    diag("Factory %s has no stored slot and is not registered\n", name.c_str());
    complete = false;
  }
  return complete;
}
