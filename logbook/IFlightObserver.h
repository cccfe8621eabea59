#ifndef VANTREL_IFLIGHTOBSERVER_H
#define VANTREL_IFLIGHTOBSERVER_H

#include "logbookTime.h"

#include <string>

class AirportElement;

// What the logbook reads of the flight: the default ground-speed and altitude sensors, the nearest
// airport, the current aircraft and the time. Main thread only.
class IFlightObserver {
 public:
  virtual ~IFlightObserver() = default;
  // Both default sensors, of ground speed and of altitude, exist and may drive automatic logging.
  virtual bool sensorsUsableForLogging() = 0;
  // Knots; false without a record.
  virtual bool groundSpeed(double& knots) = 0;
  // Metres above sea level; false without a record.
  virtual bool altitude(double& metres) = 0;
  // The nearest airport within 6 NM of the position, or null (also without a position).
  virtual AirportElement* nearestAirport() = 0;
  // The current aircraft's name and callsign; false when no profile is current.
  virtual bool currentAircraft(std::string& model, std::string& registration) = 0;
  // The date and time of day in UTC, both from one source.
  virtual UtcStamp utcNow() = 0;
};

#endif
