#ifndef VANTREL_RADARDATA_H
#define VANTREL_RADARDATA_H

#include "ISensorData.h"

#include <cstdint>
#include <vector>

// The obstacles that the radars of a helicopter mission computer report, each radar with its
// mounting orientation and position.
class RadarData : public ISensorData {
 public:
  struct RadarObstacle {
    double pos[3];                // azimuth and elevation in degrees, range in metres, in the radar's frame
    double standardDeviation[3];  // of azimuth, elevation (degrees) and range (metres)
    double radialVelocity;
    double power;
  };
  struct Radar {
    double orientation[4];       // unit quaternion x, y, z, w
    double relativePosition[3];  // metres in the aircraft frame (x, y up, z)
    std::vector<RadarObstacle> obstacles;
  };

  Type getType() const override { return RADAR_DATA; }
  // Version, time stamp, radar count, then per radar its 60-byte block and its 64-byte obstacles.
  const void* serialize(int* size) override;
  // Takes a body only when its counts fill it exactly; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  uint8_t version = 0;
  uint32_t timeStamp = 0;
  std::vector<Radar> radars;

 private:
  std::vector<unsigned char> buffer;
};

#endif
