#ifndef VANTREL_IGDL90MESSAGE_H
#define VANTREL_IGDL90MESSAGE_H

#include <array>

// One decoded GDL90 message. The parser makes one per accepted frame, choosing the class by the
// message ID (and sub-ids), and decodes it at once; the GDL90 sensor takes the decoded fields.
class IGDL90Message {
 public:
  // The kinds also index the sensor's per-kind tables (0 to 19).
  enum Type {
    HEARTBEAT = 0,
    UPLINK = 1,  // no message class has this kind
    OWNSHIP = 2,
    OWNSHIP_GEO_ALT = 3,
    TRAFFIC = 4,
    FFAHRS = 5,
    FFID = 6,
    STRATUX_HEARTBEAT = 7,
    STRATUX_AHRS = 8,
    UAT_UPLINK = 9,
    TALOS_PRESSURE = 10,
    TALOS_TEMPERATURE = 11,
    TALOS_GPS = 12,
    TALOS_GYRO = 13,
    TALOS_ACC = 14,
    TALOS_AOA = 15,
    TALOS_ATTITUDE = 16,
    TALOS_COMPASS = 17,
    LEVIL_AOA = 18,
    LEVIL_GPS_STATUS = 19,
    UNKNOWN = 20
  };
  static constexpr int KIND_COUNT = 20;
  // The names of kinds 0 to 19; UNKNOWN has none.
  static const std::array<const char*, KIND_COUNT> type2Name;

  virtual ~IGDL90Message() = default;
  virtual Type getType() const = 0;
  // Decodes the de-stuffed message, whose first byte is the message ID. The caller guarantees
  // the length the class's decoder reads.
  virtual void readFromRaw(const unsigned char* message) = 0;
  // Writes the decoded fields as diagnostics, one per line.
  virtual void print() const = 0;
  // A time stamp carried by the message, in seconds of the sender's clock.
  virtual double getTimeStampIfAvail() const { return 0.0; }
  virtual bool isTimeStampAvail() const { return false; }
  // Whether the decoded content is usable.
  virtual bool isValidMsg() const { return true; }
};

#endif
