#ifndef VANTREL_TRAFFICHELPERS_H
#define VANTREL_TRAFFICHELPERS_H

#include <cstdint>
#include <map>

class TrafficElement;

// Dead reckoning, completeness and merging of traffic targets from several sources.

// Moves a target with a known position, speed and track on for `positionSeconds`, and its known
// altitude by its known climb rate for `altitudeSeconds`.
void extrapolateTrafficElement(TrafficElement* target, double positionSeconds, double altitudeSeconds);
// How complete a target is, compared as a number: 32 for any of position, speed, geometric altitude
// or track, plus 16 for an altitude, plus 1 for a climb rate.
unsigned calcTrafficElementScore(const TrafficElement* target);
// Files the target under its address unless the target there is at least as complete. The map
// does not own the targets.
void mergeTraffic(std::map<uint32_t, TrafficElement*>& traffic, TrafficElement* target);

#endif
