#ifndef VANTREL_TRAFFICWARNING_H
#define VANTREL_TRAFFICWARNING_H

#include "ChartPosition.h"

#include <cstdint>
#include <string>
#include <vector>

class FlightData;
class TrafficElement;

// The traffic warning text of one frame: the targets within 2 NM and the altitude limit, counted
// in three distance buckets, and the closest of them with its clock position.
class TrafficWarning {
 public:
  struct Own {
    ChartPosition position;
    bool hasHeading = false;
    double heading = 0.0;
    // Targets with these identities are the own aircraft.
    bool hasAircraft = false;
    uint32_t icaoAddress = 0;
    std::string callsign;  // upper case
  };

  // flight: the frame's records and derived values, for the altitude difference to a target;
  // altitudeFactor and altitudeUnit: metres in the user's altitude unit.
  TrafficWarning(const FlightData& flight, int limitFeet, double altitudeFactor, std::wstring altitudeUnit);

  // targets: the frame's copy of the traffic. False when no target counts; otherwise the text and
  // the colour class of the panel message.
  bool evaluate(const std::vector<TrafficElement>& targets, const Own& own, std::wstring& text, int& colour);

 private:
  struct Bucket {
    int count = 0;
    bool allHavePosition = true;
    bool allHaveAltitude = true;
    double smallestDifference = 999999.0;
    int kind = 0;
  };

  bool isOwnAircraft(const TrafficElement& target, const Own& own) const;
  // Distance in metres and bucket (-1: none) of a target.
  int locate(const TrafficElement& target, const Own& own, double& distance) const;
  void count(Bucket& bucket, const TrafficElement& target, bool altitudeKnown, double difference) const;
  std::wstring bucketLine(int index) const;
  std::wstring closestLine(const Own& own) const;

  const FlightData& flight;
  int limitFeet;
  double altitudeFactor;
  std::wstring altitudeUnit;
  Bucket buckets[3];
  const TrafficElement* closest = nullptr;
};

#endif
