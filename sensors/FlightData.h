#ifndef VANTREL_FLIGHTDATA_H
#define VANTREL_FLIGHTDATA_H

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "Engine_Data.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "ISensor.h"
#include "ISensorData.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "units.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The default sensors' flight records of one frame. The hub copies them once, right after it polled
// its sensors; panels, maps and renderers read this copy, so what they draw in a frame agrees and
// cannot change under them, and none of them reaches into a sensor. A record the default sensor did
// not hand out in that frame reads as null. The streams that receivers consume (raw samples, uplinks,
// wideband, CAN and radar) are not copied; their status is. What the hub derives from the records
// (the indicated altitude, the track in the user's reference and the like) is computed in the same
// step and kept here too, so that no reader asks the hub at draw time.
class FlightData {
 public:
  // The range a network sensor tells the moving map to show.
  struct RangeSpecification {
    uint8_t kind = 0;  // 0 none, 1 a range circle
    double distance = 0.0;
  };
  // What the hub derives from the frame's records and its settings.
  struct Derived {
    double indicatedAltitude = -1.0;  // metres; -1 while nothing is known
    // The type the indicated altitude comes from: the pressure while the manual altimeter setting
    // is forced onto it, else the altitude.
    ISensorData::Type indicatedAltitudeSource = ISensorData::ALTITUDE;
    // The manual setting in the user's pressure unit while it is in force, else "GPS/GNSS"; empty
    // until the hub derived the values.
    std::wstring altimeterSetting;
    double seaLevelPressure = units::STANDARD_PRESSURE_HECTOPASCAL;  // hPa, the one the hub chooses
    double trueAirspeed = -1.0;  // in the air speed's unit; -1 while unknown
    double verticalSpeed = 0.0;  // m/s, filtered
    // The pressure while the hub derives the vertical speed from it, else the vertical speed.
    ISensorData::Type verticalSpeedSource = ISensorData::VERTICAL_SPEED;
    double desiredTrack = 0.0;  // degrees in the user's reference; 0 without a heading
    double magneticTrack = 0.0;  // degrees; 0 without a heading
    double magneticVariation = 0.0;  // degrees, east positive
    bool magneticVariationAvailable = false;  // computed for the position, and a heading is known
    bool magneticReference = false;  // the user reads tracks and bearings from magnetic north
    RangeSpecification rangeOverride;
  };
  // What the default sensor of a type said about it in the frame.
  struct Status {
    bool present = false;    // it handed out a record of the type
    bool supported = false;  // it delivers the type (the null sensor says it delivers every type)
    ISensor::WarningLevel warning = ISensor::GOOD;
    bool loggable = false;   // it may start and stop the logbook by itself (a replay may not)
    uint32_t updatedMs = 0;  // its time of the latest value; 0: never
  };
  using DefaultSensors = std::array<ISensor*, ISensorData::TYPE_COUNT>;

  // Copies what the default sensors hand out now; a null entry is a type without a sensor. A record
  // of another class than the type's is taken as none.
  void capture(const DefaultSensors& defaults);
  // No sensor, no record: what consumers see while the hub has no sensors.
  void clear();

  // The status of a type 0..24; a type outside reads as no sensor.
  const Status& status(ISensorData::Type type) const;

  const GPS_Data* gps() const { return shown(ISensorData::GPS, gpsRecord); }
  const Attitude_Data* attitude() const { return shown(ISensorData::ATTITUDE, attitudeRecord); }
  const Heading_Data* heading() const { return shown(ISensorData::HEADING, headingRecord); }
  const Acceleration_Data* acceleration() const { return shown(ISensorData::ACCELERATION, accelerationRecord); }
  const Position_Data* position() const { return shown(ISensorData::POSITION, positionRecord); }
  const Altitude_Data* altitude() const { return shown(ISensorData::ALTITUDE, altitudeRecord); }
  const GroundSpeed_Data* groundSpeed() const { return shown(ISensorData::GROUND_SPEED, groundSpeedRecord); }
  const VerticalSpeed_Data* verticalSpeed() const { return shown(ISensorData::VERTICAL_SPEED, verticalSpeedRecord); }
  const TurnRate_Data* turnRate() const { return shown(ISensorData::TURN_RATE, turnRateRecord); }
  const AirSpeed_Data* airSpeed() const { return shown(ISensorData::AIR_SPEED, airSpeedRecord); }
  const Pressure_Data* insidePressure() const { return shown(ISensorData::INSIDE_PRESSURE, insidePressureRecord); }
  const Pressure_Data* outsidePressure() const { return shown(ISensorData::OUTSIDE_PRESSURE, outsidePressureRecord); }
  const Temperature_Data* insideTemperature() const {
    return shown(ISensorData::INSIDE_TEMPERATURE, insideTemperatureRecord);
  }
  const Temperature_Data* outsideTemperature() const {
    return shown(ISensorData::OUTSIDE_TEMPERATURE, outsideTemperatureRecord);
  }
  // The targets in the order of their addresses.
  const std::vector<TrafficElement>* traffic() const { return shown(ISensorData::TRAFFIC, trafficTargets); }
  const LocGs_Data* localizer() const { return shown(ISensorData::LOCALIZER, localizerRecord); }
  const LocGs_Data* glideslope() const { return shown(ISensorData::GLIDESLOPE, glideslopeRecord); }
  const AngleOfAttack_Data* angleOfAttack() const { return shown(ISensorData::ANGLE_OF_ATTACK, angleOfAttackRecord); }
  const ExtendedHeading_Data* headings() const {
    return shown(ISensorData::TRUE_AND_MAGNETIC_HEADING, headingsRecord);
  }
  const Engine_Data* engine() const { return shown(ISensorData::ENGINE_DATA, engineRecord); }

  const Derived& derived() const { return derivedValues; }
  // For the hub, which derives the values in place (so that a frame allocates nothing).
  Derived& derived() { return derivedValues; }

  // The pressure the derivations use: the outside one, else the inside one; a reading below 100 hPa
  // is none (one that is not a number passes). Null when neither is usable.
  const Pressure_Data* suitablePressure() const;
  // Metres, the target minus the own altitude; false (difference untouched) when the target's
  // altitude is unknown. A target reporting a satellite altitude is set against the own altitude;
  // one reporting a pressure altitude against the own pressure altitude, else brought to sea
  // level with the derived sea-level pressure.
  bool altitudeDifference(const TrafficElement& target, double& difference) const;

 private:
  template <typename Value>
  const Value* shown(ISensorData::Type type, const Value& value) const {
    return statuses[type].present ? &value : nullptr;
  }
  // Whether the record was copied; types without a copy count as present when a record exists.
  bool copyRecord(ISensorData::Type type, const ISensorData* record);
  bool copyTraffic(const ISensorData* record);

  std::array<Status, ISensorData::TYPE_COUNT> statuses{};
  // The sensor each status was last taken from: its time of the latest value holds only for it.
  std::array<const ISensor*, ISensorData::TYPE_COUNT> sources{};
  GPS_Data gpsRecord;
  Attitude_Data attitudeRecord;
  Heading_Data headingRecord;
  Acceleration_Data accelerationRecord;
  Position_Data positionRecord;
  Altitude_Data altitudeRecord;
  GroundSpeed_Data groundSpeedRecord;
  VerticalSpeed_Data verticalSpeedRecord;
  TurnRate_Data turnRateRecord;
  AirSpeed_Data airSpeedRecord;
  Pressure_Data insidePressureRecord{0.0, true, 0};
  Pressure_Data outsidePressureRecord{0.0, false, 0};
  Temperature_Data insideTemperatureRecord{0.0, true, 0};
  Temperature_Data outsideTemperatureRecord{0.0, false, 0};
  std::vector<TrafficElement> trafficTargets;
  LocGs_Data localizerRecord{true};
  LocGs_Data glideslopeRecord{false};
  AngleOfAttack_Data angleOfAttackRecord;
  ExtendedHeading_Data headingsRecord;
  Engine_Data engineRecord;
  Derived derivedValues;
};

// The record when the default sensor of the type delivers the type: the record of a sensor chosen
// for a type it does not deliver counts as no value. Null without flight data.
template <typename Record>
const Record* supplied(const FlightData* flight, ISensorData::Type type, const Record* record) {
  return flight && flight->status(type).supported ? record : nullptr;
}

#endif
