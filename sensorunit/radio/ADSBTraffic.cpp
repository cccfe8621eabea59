/*
 * Builds and maintains one traffic target per address from decoded Mode S messages. Each message
 * is routed by its downlink format, and extended squitters by their type, to the fields it can
 * update. A second map under the same addresses keeps the position frames and times that the
 * target itself has no room for. Calls to age move the targets on and remove silent ones from both
 * maps.
 */
#include "ADSBTraffic.h"

#include "trafficHelpers.h"

#include <cmath>
#include <memory>

TrafficElement& ADSBTraffic::targetOf(uint32_t address) {
  // Indexing creates an empty slot for a new address, which is filled at once so that the record
  // holds no null target.
  std::unique_ptr<TrafficElement>& slot = record.traffic[address];
  if (!slot) {
    slot = std::make_unique<TrafficElement>();
    slot->icaoAddress = address;
  }
  return *slot;
}

void ADSBTraffic::use(const ModeSMessage& message, double now) {
  if (crcCheck && !message.crcOk) return;
  TrafficElement& target = targetOf(message.address);
  Track& track = tracks[message.address];
  // Set for any accepted message, even one whose format updates no field below, so it keeps the
  // target from being dropped.
  track.lastSeen = now;
  switch (message.downlinkFormat) {
    case 0: case 4: case 20: return useAltitude(message, target, track, now);
    case 5: case 21: target.squawk = message.identity; return;
    case 11: target.capabilityIndex = message.capability; return;
    case 17: break;
    default: return;
  }
  const int type = message.squitterType;
  if (type >= 1 && type <= 4) {
    target.name = message.identification;
  } else if (type >= 9 && type <= 18) {
    useAltitude(message, target, track, now);
    usePosition(message, target, track, now);
  } else if (type == 19 && (message.squitterSubtype == 1 || message.squitterSubtype == 2)) {
    useVelocity(message, target);
  }
}

void ADSBTraffic::useAltitude(const ModeSMessage& message, TrafficElement& target, Track& track, double now) {
  // An unknown altitude keeps the last one and its time, so extrapolation goes on from there.
  if (!message.altitudeKnown) return;
  target.altitude = message.altitude;
  track.altitudeTime = now;
}

void ADSBTraffic::usePosition(const ModeSMessage& message, TrafficElement& target, Track& track, double now) {
  const cpr::Frame frame{message.rawLatitude, message.rawLongitude};
  if (message.oddFrame) {
    track.odd = frame, track.oddTime = now, track.hasOdd = true;
  } else {
    track.even = frame, track.evenTime = now, track.hasEven = true;
  }
  // Both frames must be there: a missing one is no frame at time 0.
  if (!track.hasOdd || !track.hasEven || std::fabs(track.oddTime - track.evenTime) > MAX_FRAME_PAIR_SECONDS) return;
  track.positionTime = now;
  // The flag tells the decoder whether the even frame is the newer one.
  cpr::decodeAirborne(track.even, track.odd, track.evenTime > track.oddTime, target.latitude, target.longitude);
}

void ADSBTraffic::useVelocity(const ModeSMessage& message, TrafficElement& target) {
  if (message.velocityKnown) {
    target.velocity = message.groundSpeed;
    target.groundTrack = static_cast<float>(message.heading);
  }
  // An unknown climb rate replaces the old one, whereas speed and track keep their last values.
  target.climbRate = message.climbRateKnown ? message.climbRate : TrafficElement::invalidInt;
}

void ADSBTraffic::age(double now) {
  for (auto entry = tracks.begin(); entry != tracks.end();) {
    Track& track = entry->second;
    // The record is open to callers through getRecord, so a target may be absent while its track
    // is still there.
    const auto target = record.traffic.find(entry->first);
    if (now - track.lastSeen > MAX_SILENCE_SECONDS) {
      if (target != record.traffic.end()) record.traffic.erase(target);
      entry = tracks.erase(entry);
      continue;
    }
    if (target != record.traffic.end()) {
      extrapolateTrafficElement(target->second.get(), now - track.positionTime, now - track.altitudeTime);
      // Makes the next pass add only the time since this one. For a position from 8 s, a pass at
      // 10 s moves it by 2 s and a pass at 11 s by 1 s more.
      track.positionTime = track.altitudeTime = now;
    }
    ++entry;
  }
}
