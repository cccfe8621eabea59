/*
 * Maps stored surface codes to known ones and answers questions about hard and water runways. The
 * tests go through runwaySurface first, so an out-of-range code counts as neither; an empty runway
 * list gives false.
 */
#include "airportRunways.h"

#include <algorithm>

int runwaySurface(int storedSurface) {
  return storedSurface >= Runway::SOLID && storedSurface <= Runway::UNKNOWN ? storedSurface : Runway::UNKNOWN;
}

bool isHardRunway(const Runway& runway) {
  const int surface = runwaySurface(runway.surface);
  return surface == Runway::SOLID || surface == Runway::CRACKED;
}

bool isWaterRunway(const Runway& runway) { return runwaySurface(runway.surface) == Runway::WATER; }

bool hasHardRunway(const std::vector<Runway>& runways) {
  return std::any_of(runways.begin(), runways.end(), isHardRunway);
}

bool hasWaterRunway(const std::vector<Runway>& runways) {
  return std::any_of(runways.begin(), runways.end(), isWaterRunway);
}
