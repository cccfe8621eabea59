/*
 * Keeps a table with one slot per sensor-data type and makes empty records from it.
 * addStandardFactories fills the table through add, and createSensorData looks the type up through
 * get, so it must be filled before records can be made. add and get share one range check, which
 * keeps a number that is no type from indexing outside the array.
 */
#include "SensorDataFactories.h"

#include "AirSpeed_Data.h"
#include "Acceleration_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "CAN_Data.h"
#include "Engine_Data.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LocGsFactory.h"
#include "Position_Data.h"
#include "PressureFactory.h"
#include "RadarData.h"
#include "Raw_Data.h"
#include "SensorDataFactory.h"
#include "TemperatureFactory.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "UATUplink_Data.h"
#include "VerticalSpeed_Data.h"
#include "Wideband_Data.h"

namespace {

// A type may be a plain number cast to the enum, so both ends are tested: 24 passes, 25 and -1 do
// not.
bool isKnownType(ISensorData::Type type) { return type >= 0 && type < ISensorData::TYPE_COUNT; }

}  // namespace

// The order of these calls does not matter, since each factory goes into the slot of its type. A
// new type needs a line here, or createSensorData returns null for it.
void SensorDataFactories::addStandardFactories() {
  add(ISensorData::GPS, new SensorDataFactory<GPS_Data>("GPS"));
  add(ISensorData::ATTITUDE, new SensorDataFactory<Attitude_Data>("Attitude"));
  add(ISensorData::HEADING, new SensorDataFactory<Heading_Data>("Heading"));
  add(ISensorData::ACCELERATION, new SensorDataFactory<Acceleration_Data>("Acceleration"));
  add(ISensorData::ALTITUDE, new SensorDataFactory<Altitude_Data>("Altitude"));
  add(ISensorData::POSITION, new SensorDataFactory<Position_Data>("Position"));
  add(ISensorData::GROUND_SPEED, new SensorDataFactory<GroundSpeed_Data>("GroundSpeed"));
  add(ISensorData::VERTICAL_SPEED, new SensorDataFactory<VerticalSpeed_Data>("VerticalSpeed"));
  add(ISensorData::TURN_RATE, new SensorDataFactory<TurnRate_Data>("TurnRate"));
  add(ISensorData::AIR_SPEED, new SensorDataFactory<AirSpeed_Data>("AirSpeed"));
  // One class serves both pressure types; the flag is true for the inside one. The temperature
  // factories below follow the same pattern.
  add(ISensorData::INSIDE_PRESSURE, new PressureFactory(true));
  add(ISensorData::OUTSIDE_PRESSURE, new PressureFactory(false));
  add(ISensorData::INSIDE_TEMPERATURE, new TemperatureFactory(true));
  add(ISensorData::OUTSIDE_TEMPERATURE, new TemperatureFactory(false));
  add(ISensorData::RAW, new SensorDataFactory<Raw_Data>("Raw"));
  add(ISensorData::TRAFFIC, new SensorDataFactory<Traffic_Data>("Traffic"));
  // Here true selects the localizer and false the glideslope.
  add(ISensorData::LOCALIZER, new LocGsFactory(true));
  add(ISensorData::GLIDESLOPE, new LocGsFactory(false));
  add(ISensorData::UAT_UPLINK, new SensorDataFactory<UATUplink_Data>("UAT Uplink"));
  add(ISensorData::ANGLE_OF_ATTACK, new SensorDataFactory<AngleOfAttack_Data>("Angle of Attack"));
  add(ISensorData::TRUE_AND_MAGNETIC_HEADING, new SensorDataFactory<ExtendedHeading_Data>("True and Magnetic Heading"));
  add(ISensorData::ENGINE_DATA, new SensorDataFactory<Engine_Data>("Engine Data"));
  add(ISensorData::WIDEBAND_DATA, new SensorDataFactory<Wideband_Data>("Wideband Data"));
  add(ISensorData::CAN_DATA, new SensorDataFactory<CAN_Data>("CAN Data"));
  add(ISensorData::RADAR_DATA, new SensorDataFactory<RadarData>("Radar Data"));
}

bool SensorDataFactories::add(ISensorData::Type type, ISensorDataFactory* factory) {
  // Ownership is taken before the check, so a refused factory is deleted on return. The caller
  // must not delete it, whatever the result.
  std::unique_ptr<ISensorDataFactory> owned(factory);
  if (!isKnownType(type)) return false;
  // Pointers that get returned earlier for this type are dead after this. A null factory empties
  // the slot and still counts as success.
  factories[static_cast<size_t>(type)] = std::move(owned);
  return true;
}

// The factory stays owned by the table; the caller only borrows it.
ISensorDataFactory* SensorDataFactories::get(ISensorData::Type type) const {
  return isKnownType(type) ? factories[static_cast<size_t>(type)].get() : nullptr;
}

ISensorData* SensorDataFactories::createSensorData(ISensorData::Type type) const {
  ISensorDataFactory* factory = get(type);
  // Null covers both a number that is no type and a type whose slot is empty.
  return factory != nullptr ? factory->Create() : nullptr;
}
