/*
 * Maps altitudes linearly onto 16-bit codes and back, clamping whatever lies outside the range.
 */
#include "obstacleAltitude.h"

namespace {

const double LOWEST = -500.0;
const double HIGHEST = 9000.0;
const double STEPS = 65535.0;

}  // namespace

unsigned short encode16BitObstacleAltitude(double metres) {
  if (!(metres >= LOWEST)) return 0;
  if (metres > HIGHEST) return 65535;
  // Adding 0.5 makes the truncating cast round: 0 m gives 3449.2 + 0.5, so code 3449.
  return static_cast<unsigned short>((metres - LOWEST) / (HIGHEST - LOWEST) * STEPS + 0.5);
}

double decode16BitAltitude(unsigned short code) { return code / STEPS * (HIGHEST - LOWEST) + LOWEST; }
