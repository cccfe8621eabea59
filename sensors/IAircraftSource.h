#ifndef VANTREL_IAIRCRAFTSOURCE_H
#define VANTREL_IAIRCRAFTSOURCE_H

#include <cstdint>
#include <string>

class Aircraft;

// The aircraft the user flies, as the sensor hub needs it: for the sensors, and to tell the own
// aircraft among traffic targets.
class IAircraftSource {
 public:
  virtual ~IAircraftSource() = default;
  // The current aircraft, or null.
  virtual Aircraft* getCurrentAircraft() = 0;
  // The current aircraft's identity; false when there is none.
  virtual bool getCurrentIdentity(uint32_t& icaoAddress, std::string& callsign) = 0;
};

#endif
