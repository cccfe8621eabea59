/*
 * Guards the current GPS fix: an unchanged position passes at once, a known time stamp is answered
 * without a new judgement, and other fixes must satisfy the subfilters or outlast the time limit.
 */
#include "GPS_Filter.h"

#include "IGPS_Subfilter.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

GPS_Filter::GPS_Filter() = default;

GPS_Filter::~GPS_Filter() = default;

void GPS_Filter::addSubFilter(IGPS_Subfilter* subfilter) { subfilters.emplace_back(subfilter); }

GPS_Filter::FilterResult GPS_Filter::filter(GPS_Data* fix, double now) {
  const uint32_t nowMs = static_cast<uint32_t>(getMilliSecs());
  if (!currentData) {
    currentData.reset(new GPS_Data(*fix));
    lastChangeMs = nowMs;
    if (std::isnan(fix->longitude)) return DUPLICATE;
  }
  if (fix->longitude == currentData->longitude && fix->latitude == currentData->latitude &&
      fix->altitude == currentData->altitude) {
    *currentData = *fix;
    return ACCEPTED;
  }
  if (fix->timeStamp == currentData->timeStamp) return DUPLICATE;
  // The fix refused last is answered here when it is sent again, so the subfilters do not judge it
  // twice.
  if (fix->timeStamp == lastRejectedTimeStamp) return REJECTED;
  for (const auto& subfilter : subfilters) {
    if (subfilter->accept(now, fix)) continue;
    // With the last accepted change at 10000 ms, a refusal at 13400 stands, while one at 13500
    // gives way and the fix is taken.
    if (TimeDiff(nowMs, lastChangeMs) < REFUSAL_LIMIT_MS) {
      lastRejectedTimeStamp = fix->timeStamp;
      return REJECTED;
    }
    for (const auto& s : subfilters) s->reset();
    break;
  }
  lastChangeMs = nowMs;
  *currentData = *fix;
  return ACCEPTED;
}

GPS_Filter::QualityRating GPS_Filter::getGPSQualityRating() const {
  int rating = GOOD;
  for (const auto& subfilter : subfilters) rating = std::min(rating, subfilter->getGPSQualityRating());
  return static_cast<QualityRating>(rating);
}

void GPS_Filter::reset() {
  currentData.reset();
  lastChangeMs = 0;
  lastRejectedTimeStamp = 0;
  for (const auto& subfilter : subfilters) subfilter->reset();
}
