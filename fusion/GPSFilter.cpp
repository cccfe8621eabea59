/*
 * Decides for each GPS fix whether it replaces the current one, running the cheap comparisons
 * before the subfilters. After the first fix, only an accepted change of position restarts the
 * refusal timer, so repeats of an unchanged position let it run on.
 */
#include "GPSFilter.h"

#include "IGPSSubfilter.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

GPSFilter::GPSFilter() = default;

GPSFilter::~GPSFilter() = default;

void GPSFilter::addSubFilter(IGPSSubfilter* subfilter) { subfilters.emplace_back(subfilter); }

GPSFilter::FilterResult GPSFilter::filter(GPS_Data* fix, double now) {
  const uint32_t nowMs = static_cast<uint32_t>(getMilliSecs());
  if (!currentData) {
    currentData.reset(new GPS_Data(*fix));
    lastChangeMs = nowMs;
    if (std::isnan(fix->longitude)) return DUPLICATE;
  }
  // A complete first fix was copied just above, so it matches itself here and is accepted without
  // asking the subfilters.
  if (fix->longitude == currentData->longitude && fix->latitude == currentData->latitude &&
      fix->altitude == currentData->altitude) {
    *currentData = *fix;
    return ACCEPTED;
  }
  if (fix->timeStamp == currentData->timeStamp) return DUPLICATE;
  if (fix->timeStamp == lastRejectedTimeStamp) return REJECTED;
  for (const auto& subfilter : subfilters) {
    if (subfilter->accept(now, fix)) continue;
    if (TimeDiff(nowMs, lastChangeMs) < REFUSAL_LIMIT_MS) {
      lastRejectedTimeStamp = fix->timeStamp;
      return REJECTED;
    }
    // Every subfilter is reset, not just the refusing one, and the break leaves the later ones
    // unasked about this fix.
    for (const auto& s : subfilters) s->reset();
    break;
  }
  lastChangeMs = nowMs;
  *currentData = *fix;
  return ACCEPTED;
}

GPSFilter::QualityRating GPSFilter::getGPSQualityRating() const {
  int rating = GOOD;
  for (const auto& subfilter : subfilters) rating = std::min(rating, subfilter->getGPSQualityRating());
  return static_cast<QualityRating>(rating);
}

void GPSFilter::reset() {
  currentData.reset();
  lastChangeMs = 0;
  lastRejectedTimeStamp = 0;
  for (const auto& subfilter : subfilters) subfilter->reset();
}
