/*
 * Decodes a satellite fix from fixed offsets of the raw message and prints it. The fields are
 * overwritten before the range test, so a false result leaves the rejected values in them.
 */
#include "TalosGPSMessage.h"

#include "GDL90Bytes.h"

bool TalosGPSMessage::readValues(const unsigned char* m) {
  hasFix = m[2] != 0;
  numberOfSatellites = m[3];
  hours = m[4];
  minutes = m[5];
  seconds = m[6];
  milliseconds = gdl90::littleEndian16(m, 7);
  // Exactly midnight, 00:00:00, therefore counts as unknown, and milliseconds alone do not make
  // the time known.
  timeKnown = hours != 0 || minutes != 0 || seconds != 0;
  latitude = value(m, 17);
  longitude = value(m, 21);
  altitude = value(m, 25);
  groundspeed = value(m, 29);
  groundtrack = value(m, 33);
  // The altitude and groundspeed limits are exclusive: an altitude of exactly 100000 is refused,
  // and so is a NaN, since it fails the comparisons.
  return within(latitude, 90.0001) && within(longitude, 360.0001) && altitude > -10000 && altitude < 100000 &&
         groundspeed > -10 && groundspeed < 1000 && within(groundtrack, 360.0001);
}

void TalosGPSMessage::print() const {
  printValues("TalosGPSMessage", {{"hasFix", hasFix},
                                  {"numberOfSatellites", numberOfSatellites},
                                  {"hours", hours},
                                  {"minutes", minutes},
                                  {"seconds", seconds},
                                  {"milliseconds", milliseconds},
                                  {"latitude", latitude},
                                  {"longitude", longitude},
                                  {"altitude", altitude},
                                  {"groundspeed", groundspeed},
                                  {"groundtrack", groundtrack}});
}
