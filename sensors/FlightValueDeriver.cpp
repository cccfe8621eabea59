/*
 * Turns the frame's records and the user's altimeter and track settings into the values that
 * several instruments share. Feeding the vertical speed and updating the magnetic variation change
 * the state kept between frames, namely the filter, the last time stamps and the last variation;
 * deriving only reads it. Derivation can therefore be repeated after a setting changes without
 * counting a record twice. In a frame both updates must come first, or the derived values lag
 * behind the records.
 */
#include "FlightValueDeriver.h"

#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Heading_Data.h"
#include "IniFile.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "UnitConverter.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "geoid.h"
#include "iniSection.h"
#include "magneticModel.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "timing.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace {

// The unnamed section, which holds the general keys.
const std::string GENERAL_KEYS;
// Decay constants of the vertical-speed filter: a value loses half its weight in 2.5 s when
// derived from pressure (noisier), in 2 s otherwise.
constexpr double PRESSURE_HALF_LIFE = 2.5;
constexpr double RECORD_HALF_LIFE = 2.0;
constexpr double FILTER_MIN_STEP = 0.0001;

// -1 without a usable pressure, air speed and outside temperature.
double trueAirspeedOf(const FlightData& records) {
  const Pressure_Data* pressure = records.suitablePressure();
  const AirSpeed_Data* airspeed = records.airSpeed();
  const Temperature_Data* temperature = records.outsideTemperature();
  if (!pressure || !airspeed || !temperature) return -1.0;
  // The conditions are negated so that a value that is not a number also ends in -1: each
  // comparison with it is false.
  if (!(temperature->temperature > -280.0) || !(airspeed->airSpeed >= 0.0) || !(pressure->pressure >= 0.0)) return -1.0;
  return calcTrueAirspeedFromIndicated(airspeed->airSpeed, pressure->pressure, temperature->temperature);
}

// East variation is positive and is subtracted from the true heading. With heading 2 and variation
// 5, fmod gives -3, which becomes 357; with heading 350 and variation -20, 370 becomes 10.
double magneticTrackOf(double heading, double variation) {
  const double track = std::fmod(heading - variation, 360.0);
  return track < 0.0 ? track + 360.0 : track;
}

}  // namespace

// Holds a reference to the caller's pointer, so a converter exchanged later is picked up; that
// pointer must outlive this object. The lowest double marks that no pressure altitude has been
// taken yet.
FlightValueDeriver::FlightValueDeriver(const units::UnitConverter* const& userUnits, std::function<void()> changed)
    : userUnits(userUnits),
      changed(std::move(changed)),
      lastPressureAltitude(std::numeric_limits<double>::lowest()),
      verticalSpeedFilter(std::log(2.0) / RECORD_HALF_LIFE, FILTER_MIN_STEP) {}

void FlightValueDeriver::readSettings(const IniFile& config) {
  // Any text other than "Magnetic North", a missing key included, means true north.
  trackReference = config.get(GENERAL_KEYS, "trackMode") == "Magnetic North" ? MAGNETIC_NORTH : TRUE_NORTH;
  deriveVerticalSpeedFromPressure = getFromIniSection(config, GENERAL_KEYS, "deriveVerticalSpeedFromPressure", true);
  verticalSpeedFilter.setWeightParameters(0.5, deriveVerticalSpeedFromPressure ? PRESSURE_HALF_LIFE : RECORD_HALF_LIFE,
                                          FILTER_MIN_STEP);
}

// The values are derived anew before the redraw is requested, so that the redraw finds the new
// ones.
void FlightValueDeriver::settingChanged() {
  changed();
  requestRedraw();
}

void FlightValueDeriver::setFallbackSeaLevelPressure(double hPa) {
  if (hPa == fallbackSeaLevelPressure) return;
  fallbackSeaLevelPressure = hPa;
  settingChanged();
}

void FlightValueDeriver::setForceAltimeterFallback(bool force) {
  if (force == forceAltimeterFallback) return;
  forceAltimeterFallback = force;
  settingChanged();
}

void FlightValueDeriver::setForceGNSSAltitude(bool force) {
  if (force == forceGNSSAltitude) return;
  forceGNSSAltitude = force;
  settingChanged();
}

void FlightValueDeriver::feedVerticalSpeed(const FlightData& records, double now) {
  const Pressure_Data* pressure = records.suitablePressure();
  // While the pressure is usable, the vertical speed records are ignored even if no new pressure
  // has arrived, so the two sources do not mix in the filter. A pressure that is not a number
  // fails the comparison and leaves the records in charge.
  if (deriveVerticalSpeedFromPressure && pressure && pressure->pressure >= 0) {
    feedPressureVerticalSpeed(*pressure, now);
    return;
  }
  const VerticalSpeed_Data* record = records.verticalSpeed();
  // A record can stay the same over many frames; its time stamp keeps it from entering the filter
  // more than once.
  if (!record || record->timeStamp == lastVerticalSpeedTimeStamp) return;
  lastVerticalSpeedTimeStamp = record->timeStamp;
  verticalSpeedFilter.update(record->verticalSpeed, now);
}

void FlightValueDeriver::feedPressureVerticalSpeed(const Pressure_Data& pressure, double now) {
  if (pressure.timeStamp == lastPressureTimeStamp) return;
  const double altitude = calcAltitudeFromPressure(pressure.pressure, units::STANDARD_PRESSURE_HECTOPASCAL);
  const unsigned dt = TimeDiff(pressure.timeStamp, lastPressureTimeStamp);
  // Two records of the same stamp never reach here, so dt is not 0.
  if (lastPressureAltitude != std::numeric_limits<double>::lowest() && dt != 0) {
    // The stamps are in milliseconds: a climb from 100 m to 101 m within 500 ms gives 2 m/s. The
    // first pressure has no predecessor and only sets the starting point.
    verticalSpeedFilter.update((altitude - lastPressureAltitude) / (dt / 1000.0), now);
    // The rate belongs to the middle of the interval. Each stamp is halved before adding because
    // the sum of two large 32-bit stamps would wrap around.
    lastVerticalSpeedTimeStamp = lastPressureTimeStamp / 2 + pressure.timeStamp / 2;
  }
  lastPressureAltitude = altitude;
  lastPressureTimeStamp = pressure.timeStamp;
}

void FlightValueDeriver::derive(const FlightData& records, FlightData::Derived& into) const {
  const Pressure_Data* pressure = records.suitablePressure();
  // indicatedAltitude tests the same condition. The two must stay alike, or the reported source
  // and setting would not match the altitude shown.
  const bool manualSetting = pressure && forceAltimeterFallback && !forceGNSSAltitude;
  into.indicatedAltitude = indicatedAltitude(records);
  into.indicatedAltitudeSource = manualSetting ? pressure->getType() : ISensorData::ALTITUDE;
  writeAltimeterSetting(manualSetting, into.altimeterSetting);
  into.seaLevelPressure = seaLevelPressure(records);
  into.trueAirspeed = trueAirspeedOf(records);
  into.verticalSpeed = verticalSpeedFilter.getValue();
  const bool pressureRate = pressure && deriveVerticalSpeedFromPressure && pressure->pressure >= 0;
  into.verticalSpeedSource = pressureRate ? pressure->getType() : ISensorData::VERTICAL_SPEED;
  const Heading_Data* heading = records.heading();
  into.magneticVariation = magneticVariation;
  into.magneticVariationAvailable = variationAvailable && heading;
  into.magneticReference = trackReference == MAGNETIC_NORTH;
  into.magneticTrack = heading ? magneticTrackOf(heading->heading, magneticVariation) : 0.0;
  const bool magnetic = into.magneticReference && variationAvailable;
  // Until a variation has been computed the true heading is used even if the user prefers magnetic
  // north.
  into.desiredTrack = !heading ? 0.0 : magnetic ? into.magneticTrack : heading->heading;
}

double FlightValueDeriver::indicatedAltitude(const FlightData& records) const {
  const Pressure_Data* pressure = records.suitablePressure();
  if (pressure && forceAltimeterFallback && !forceGNSSAltitude)
    return calcAltitudeFromPressure(pressure->pressure, fallbackSeaLevelPressure);
  const Altitude_Data* altitude = records.altitude();
  return altitude ? altitude->altitude : -1.0;
}

// Into the string's kept storage: a frame allocates nothing once it has held the longest text.
void FlightValueDeriver::writeAltimeterSetting(bool manual, std::wstring& into) const {
  if (!manual) {
    into.assign(L"GPS/GNSS");
    return;
  }
  const bool inchesOfMercury = units::pressureUnitOf(userUnits, units::HECTOPASCALS) == units::INCHES_OF_MERCURY;
  wchar_t text[32];
  // A setting of 1013.25 hPa is written as 29.92 in inches of mercury and as 1013 in hectopascals.
  if (inchesOfMercury)
    std::swprintf(text, 32, L"%.2f", fallbackSeaLevelPressure * units::INCHES_OF_MERCURY_PER_HECTOPASCAL);
  else
    std::swprintf(text, 32, L"%ld", std::lround(fallbackSeaLevelPressure));
  into.assign(text);
}

double FlightValueDeriver::seaLevelPressure(const FlightData& records) const {
  // Here the forced setting counts even while the satellite altitude is forced too, unlike in the
  // indicated altitude. Otherwise the pressure is worked out from altitude and measured pressure,
  // and the setting serves when either is missing.
  if (forceAltimeterFallback) return fallbackSeaLevelPressure;
  const Altitude_Data* altitude = records.altitude();
  const Pressure_Data* pressure = records.suitablePressure();
  return altitude && pressure ? calcSeaLevelPressure(altitude->altitude, pressure->pressure) : fallbackSeaLevelPressure;
}

void FlightValueDeriver::handleMagneticVariation(const FlightData& records) {
  const Position_Data* position = records.position();
  const Altitude_Data* altitude = records.altitude();
  if (!position || !altitude) return;
  const ChartPosition here{position->longitude, position->latitude};
  // The variation is computed again only after the aircraft has moved far enough from where it was
  // last computed; a change of altitude alone does not trigger it. Once available it stays so, and
  // losing the position keeps the last value.
  if (variationAvailable && calcDistance2(variationPosition, here) <= 1000.0) return;
  variationAvailable = true;
  variationPosition = here;
  // The transform takes the height above the ellipsoid, while the record's altitude is above mean
  // sea level.
  const double ellipsoidHeight = calcWGS84EllipsoidFromMSL(altitude->altitude, here.longitude, here.latitude);
  magneticVariation = calcMagneticVariation(createMagTransform(here, ellipsoidHeight)) * DEGREES_PER_RADIAN;
}
