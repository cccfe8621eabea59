#ifndef VANTREL_FFIDMESSAGE_H
#define VANTREL_FFIDMESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>
#include <string>

// The device identification (ID 0x65, sub-id 0x00): serial number, names, and whether the ownship's
// geometric altitude is above mean sea level rather than the WGS-84 ellipsoid.
class FFIdMessage : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 39;

  Type getType() const override { return FFID; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  uint64_t serialNumber = 0;
  std::string deviceName;
  std::string deviceLongName;
  bool isOwnShipMSLAltitude = false;
};

#endif
