#ifndef VANTREL_IALTIMETERSETTING_H
#define VANTREL_IALTIMETERSETTING_H

// The altimeter setting of the hub: the sea-level pressure it falls back to, whether that fallback
// is forced over a measured one, and whether the altitude shown is the satellite one. A change
// derives the flight data's values anew and asks for a redraw.
class IAltimeterSetting {
 public:
  virtual ~IAltimeterSetting() = default;
  virtual void setFallbackSeaLevelPressure(double hPa) = 0;
  virtual double getFallbackSeaLevelPressure() const = 0;
  virtual void setForceAltimeterFallback(bool force) = 0;
  virtual bool getForceAltimeterFallback() const = 0;
  virtual void setForceGNSSAltitude(bool force) = 0;
  virtual bool getForceGNSSAltitude() const = 0;
};

#endif
