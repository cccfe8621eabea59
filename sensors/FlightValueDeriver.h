#ifndef VANTREL_FLIGHTVALUEDERIVER_H
#define VANTREL_FLIGHTVALUEDERIVER_H

#include "ChartPosition.h"
#include "EfficientLowPassFilter.h"
#include "FlightData.h"
#include "IAltimeterSetting.h"
#include "units.h"

#include <cstdint>
#include <functional>

class IniFile;
class Pressure_Data;
namespace units {
class UnitConverter;
}

// The values several instruments share, derived from the frame's records: the altimeter setting
// (the sea-level pressure the altitude falls back to, whether that is forced, whether the
// satellite altitude is shown), the filtered vertical speed (from pressure or from the vertical
// speed records), the magnetic variation where the aircraft is and the track in the user's
// reference. Stored keys (unnamed section): "trackMode", "deriveVerticalSpeedFromPressure".
class FlightValueDeriver final : public IAltimeterSetting {
 public:
  enum TrackBearingReference { TRUE_NORTH = 0, MAGNETIC_NORTH = 1 };

  // units: the user's units, read when the setting is written (null: hPa); changed: called after a
  // change of the altimeter setting, to derive the flight data's values anew.
  FlightValueDeriver(const units::UnitConverter* const& userUnits, std::function<void()> changed);

  // The track reference and the source and filter of the vertical speed from the stored settings.
  void readSettings(const IniFile& config);
  TrackBearingReference getTrackBearingReference() const { return trackReference; }
  bool isDerivingVerticalSpeedFromPressure() const { return deriveVerticalSpeedFromPressure; }

  // A change derives the values anew and asks for a redraw.
  void setFallbackSeaLevelPressure(double hPa) override;
  double getFallbackSeaLevelPressure() const override { return fallbackSeaLevelPressure; }
  void setForceAltimeterFallback(bool force) override;
  bool getForceAltimeterFallback() const override { return forceAltimeterFallback; }
  void setForceGNSSAltitude(bool force) override;
  bool getForceGNSSAltitude() const override { return forceGNSSAltitude; }

  // The frame step: the vertical-speed filter, then the magnetic variation (before the values are
  // derived: the track in the user's reference is turned by it).
  void feedVerticalSpeed(const FlightData& records, double now);
  void handleMagneticVariation(const FlightData& records);
  // Derives the values from the records with the settings, filter and variation as they are now.
  void derive(const FlightData& records, FlightData::Derived& into) const;

 private:
  void feedPressureVerticalSpeed(const Pressure_Data& pressure, double now);
  double indicatedAltitude(const FlightData& records) const;
  void writeAltimeterSetting(bool manual, std::wstring& into) const;
  double seaLevelPressure(const FlightData& records) const;
  void settingChanged();

  const units::UnitConverter* const& userUnits;
  std::function<void()> changed;
  TrackBearingReference trackReference = TRUE_NORTH;
  ChartPosition variationPosition = {0.0, 0.0};
  double magneticVariation = 0.0;
  bool variationAvailable = false;
  bool deriveVerticalSpeedFromPressure = false;
  double lastPressureAltitude;
  uint32_t lastPressureTimeStamp = 0;
  EfficientLowPassFilter<double, double> verticalSpeedFilter;
  uint32_t lastVerticalSpeedTimeStamp = 0;
  double fallbackSeaLevelPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  bool forceAltimeterFallback = false;
  bool forceGNSSAltitude = false;
};

#endif
