#ifndef VANTREL_COMMONRPCINTERFACE_H
#define VANTREL_COMMONRPCINTERFACE_H

#include "ISensor.h"

#include <cstdint>
#include <string>
#include <vector>

class AirSpeed_Data;
class Acceleration_Data;
class Altitude_Data;
class AngleOfAttack_Data;
class Attitude_Data;
class ExtendedHeading_Data;
class GPS_Data;
class GroundSpeed_Data;
class Heading_Data;
class IRPCValue;
class LocGs_Data;
class Position_Data;
class Pressure_Data;
class SensorRecordSet;
class Temperature_Data;
class TurnRate_Data;
class VerticalSpeed_Data;

// The flight data and traffic a network peer sends, as the JSON objects of its calls carry them,
// and the rules that copy flight data into sensor records, so that whatever receives flight data
// turns it into records the same way. -100000 marks a value the peer does not provide. Speeds
// arrive in metres per second and become knots; headings and tracks are wrapped into [0, 360).
namespace CommonRPCInterface {

constexpr double NOT_PROVIDED = -100000;
// Whether a double is the marker of a value the peer does not provide.
bool isNotProvided(double value);

struct FlightData {
  double longitude = 0;
  double latitude = 0;
  double altitude = 0;     // metres above mean sea level
  double groundspeed = 0;  // metres per second
  double groundtrack = 0;
  int32_t satCount = 0;
  // The attitude matrix row by row; empty when the peer sent something that is not nine numbers.
  std::vector<double> attitude{1, 0, 0, 0, 1, 0, 0, 0, 1};
  double indicatedHeading = 0;
  double trueHeading = NOT_PROVIDED;
  double magneticHeading = NOT_PROVIDED;
  std::vector<double> acceleration{0, -9.81, 0};
  double verticalSpeed = 0;  // metres per second
  double turnrate = 0;       // degrees per second
  double airspeed = NOT_PROVIDED;
  double pressInside = NOT_PROVIDED;  // hPa
  double pressOutside = NOT_PROVIDED;
  double tempInside = NOT_PROVIDED;  // °C
  double tempOutside = NOT_PROVIDED;
  double loc90 = NOT_PROVIDED;
  double loc150 = NOT_PROVIDED;
  double gs90 = NOT_PROVIDED;
  double gs150 = NOT_PROVIDED;
  double aoa = NOT_PROVIDED;  // degrees
  double maxAoA = NOT_PROVIDED;
  int32_t warningLevel = ISensor::WRONG;  // the peer's overall level

  // From the JSON object; false (and the defaults) when it is no object or a member has another
  // type than its own.
  bool read(const IRPCValue* object);
};

struct TrafficElement {
  int32_t icaoAddress = 0;
  double longitude = NOT_PROVIDED;
  double latitude = NOT_PROVIDED;
  int32_t pressureAltitude = static_cast<int32_t>(NOT_PROVIDED);
  int32_t velocity = static_cast<int32_t>(NOT_PROVIDED);
  int32_t climbRate = static_cast<int32_t>(NOT_PROVIDED);
  int32_t squawk = static_cast<int32_t>(NOT_PROVIDED);
  double groundtrack = NOT_PROVIDED;
  std::string name;

  bool read(const IRPCValue* object);
};

}  // namespace CommonRPCInterface

// The copy rules: each writes its record and the type's level from the flight data and returns
// whether the record holds new data. Values the peer does not provide leave the records of the
// optional quantities without news and at WRONG.
bool fillGPSData(GPS_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                 uint32_t timeStamp);
bool fillAttitudeData(Attitude_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                      uint32_t timeStamp);
bool fillHeadingData(Heading_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                     uint32_t timeStamp);
bool fillAccData(Acceleration_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                 uint32_t timeStamp);
bool fillPositionData(Position_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                      uint32_t timeStamp);
bool fillAltitudeData(Altitude_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                      uint32_t timeStamp);
bool fillGroundSpeedData(GroundSpeed_Data& record, ISensor::WarningLevel& level,
                         const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillVerticalSpeedData(VerticalSpeed_Data& record, ISensor::WarningLevel& level,
                           const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillTurnRateData(TurnRate_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                      uint32_t timeStamp);
bool fillAirSpeedData(AirSpeed_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                      uint32_t timeStamp);
bool fillPressureInsideData(Pressure_Data& record, ISensor::WarningLevel& level,
                            const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillPressureOutsideData(Pressure_Data& record, ISensor::WarningLevel& level,
                             const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillTemperatureInsideData(Temperature_Data& record, ISensor::WarningLevel& level,
                               const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillTemperatureOutsideData(Temperature_Data& record, ISensor::WarningLevel& level,
                                const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
bool fillLocalizerData(LocGs_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                       uint32_t timeStamp);
bool fillGlideslopeData(LocGs_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                        uint32_t timeStamp);
bool fillAoAData(AngleOfAttack_Data& record, ISensor::WarningLevel& level, const CommonRPCInterface::FlightData& data,
                 uint32_t timeStamp);
bool fillExtHeadingData(ExtendedHeading_Data& record, ISensor::WarningLevel& level,
                        const CommonRPCInterface::FlightData& data, uint32_t timeStamp);
// Every rule above, in this order, over the records of the set that exist: a record the data
// refreshed is stamped with the time, the others keep their time and take the level.
void applyFlightData(SensorRecordSet& records, const CommonRPCInterface::FlightData& data, uint32_t timeStamp);

#endif
