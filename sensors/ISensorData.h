#ifndef VANTREL_ISENSORDATA_H
#define VANTREL_ISENSORDATA_H

// One sensor value of one kind, as sensors hand it out, the recorder stores it and the forwarder
// sends it. A body is the record's byte form: little-endian numbers without padding, the same on
// every build, because recordings and datagrams travel between devices.
class ISensorData {
 public:
  enum Type : int {
    GPS = 0,
    ATTITUDE = 1,
    HEADING = 2,
    ACCELERATION = 3,
    POSITION = 4,
    ALTITUDE = 5,
    GROUND_SPEED = 6,
    VERTICAL_SPEED = 7,
    TURN_RATE = 8,
    AIR_SPEED = 9,
    INSIDE_PRESSURE = 10,
    OUTSIDE_PRESSURE = 11,
    INSIDE_TEMPERATURE = 12,
    OUTSIDE_TEMPERATURE = 13,
    RAW = 14,
    TRAFFIC = 15,
    LOCALIZER = 16,
    GLIDESLOPE = 17,
    UAT_UPLINK = 18,
    ANGLE_OF_ATTACK = 19,
    TRUE_AND_MAGNETIC_HEADING = 20,
    ENGINE_DATA = 21,
    WIDEBAND_DATA = 22,
    CAN_DATA = 23,
    RADAR_DATA = 24
  };
  static constexpr int TYPE_COUNT = 25;

  virtual Type getType() const = 0;
  // The record's body, held by the record until its next serialize or its destruction; *size
  // receives its length in bytes.
  virtual const void* serialize(int* size) = 0;
  // Reads a body of `size` bytes from any sender. Nothing past `size` is ever read. Returns true
  // when the whole body was well formed; a false return says what was wrong in the record's own
  // terms (most records then stay unchanged; each class tells).
  virtual bool deserialize(const void* data, int size) = 0;
  // A diagnostic text of the record.
  virtual void print() const = 0;
  virtual ~ISensorData() = default;
};

#endif
