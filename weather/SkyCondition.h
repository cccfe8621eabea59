#ifndef VANTREL_SKYCONDITION_H
#define VANTREL_SKYCONDITION_H

#include "Ceiling.h"

// A METAR condensed for the map's station symbol.
struct SkyCondition {
  static constexpr int noCeiling = 1000000000;

  // Cloud amount of the layer chosen for the symbol (AmountUnknown: cloud that the station detected
  // but could not measure), and its height in feet above ground (-1: not measured).
  Ceiling::Type ceiling = Ceiling::SkyClear;
  int ceilingHeight = noCeiling;
  // Degrees the wind blows from, and knots.
  float windDirection = 0.0f;
  float windSpeed = 0.0f;
  // Local solar time at the station before 08:00 or after 20:00.
  bool night = false;
  // Fog, smoke, volcanic ash, widespread dust or sand, or a visibility of at most 4999 m.
  bool reducedVisibility = false;
  bool heavyOrShowers = false;
  bool freezing = false;
  // Drizzle or rain.
  bool rain = false;
  // Snow, snow grains, ice crystals, ice pellets, hail or small hail.
  bool snow = false;
  bool thunderstorm = false;
};

#endif
