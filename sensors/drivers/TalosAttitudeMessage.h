#ifndef VANTREL_TALOSATTITUDEMESSAGE_H
#define VANTREL_TALOSATTITUDEMESSAGE_H

#include "ATalosMessage.h"

// The attitude of the Talos avionics (ID 0x47): roll, pitch and yaw in radians, the slip ball,
// the turn coordinator and the attitude quaternion.
class TalosAttitudeMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 53;

  Type getType() const override { return TALOS_ATTITUDE; }
  void print() const override;

  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  float slipBall = 0;
  float turnCoordinator = 0;
  float qx = 0;
  float qy = 0;
  float qz = 0;
  float qw = 0;

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
