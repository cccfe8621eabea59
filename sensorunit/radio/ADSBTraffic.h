#ifndef VANTREL_ADSBTRAFFIC_H
#define VANTREL_ADSBTRAFFIC_H

#include "ModeSMessage.h"
#include "cpr.h"
#include "Traffic_Data.h"

#include <cstdint>
#include <map>

// The traffic picture Mode S messages build: one target per ICAO address with its identification,
// squawk, capability, altitude, position (from an even and an odd CPR frame at most 10 s apart),
// speed, track and climb rate; between messages each target is dead-reckoned, and a target not
// heard for 120 s is dropped. Times are seconds of the program clock.
class ADSBTraffic {
 public:
  static constexpr double MAX_SILENCE_SECONDS = 120.0;
  static constexpr double MAX_FRAME_PAIR_SECONDS = 10.0;

  // With `crcCheck` off, messages whose parity failed are used too.
  explicit ADSBTraffic(bool crcCheck = true) : crcCheck(crcCheck) {}

  void use(const ModeSMessage& message, double now);
  // Moves every target on to `now` and drops those not heard for too long.
  void age(double now);
  Traffic_Data& getRecord() { return record; }

 private:
  // What decoding a target needs beyond the target itself.
  struct Track {
    cpr::Frame odd{}, even{};
    double oddTime = 0, evenTime = 0;
    bool hasOdd = false, hasEven = false;
    double lastSeen = 0;
    double positionTime = 0;  // the position is current up to here
    double altitudeTime = 0;  // the altitude is current up to here
  };

  TrafficElement& targetOf(uint32_t address);
  void useAltitude(const ModeSMessage& message, TrafficElement& target, Track& track, double now);
  void usePosition(const ModeSMessage& message, TrafficElement& target, Track& track, double now);
  void useVelocity(const ModeSMessage& message, TrafficElement& target);

  bool crcCheck;
  Traffic_Data record;
  std::map<uint32_t, Track> tracks;
};

#endif
