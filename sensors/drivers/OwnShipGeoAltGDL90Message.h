#ifndef VANTREL_OWNSHIPGEOALTGDL90MESSAGE_H
#define VANTREL_OWNSHIPGEOALTGDL90MESSAGE_H

#include "IGDL90Message.h"

// The ownship's geometric altitude (ID 0x0B) with its vertical figure of merit.
class OwnShipGeoAltGDL90Message : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 5;

  Type getType() const override { return OWNSHIP_GEO_ALT; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  double altitude = 0;  // metres
  bool vfomAvailable = false;
  bool vfomWarning = false;
  double vfom = 0;  // metres; 32767 when not available
};

#endif
