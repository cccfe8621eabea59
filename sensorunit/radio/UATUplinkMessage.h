#ifndef VANTREL_UATUPLINKMESSAGE_H
#define VANTREL_UATUPLINKMESSAGE_H

#include "UATUplink_Data.h"
#include "uatUplinkFrames.h"

#include <cstdint>
#include <string>
#include <vector>

// The message data block of one UAT ground uplink (432 bytes after correction): the ground station's
// header and the information frames of its application data, each type-0 frame with its FIS-B APDU
// header; and text dumps of them, for diagnostics. The frames point into the message's own copy of
// the bytes, so a message is not copied.
class UATUplinkMessage {
 public:
  static constexpr unsigned DATA_BYTES = 432;
  static constexpr unsigned MAX_FRAMES = 70;

  struct InfoFrame {
    bool isFisb = false;  // the APDU header was read
    uint16_t length = 0;  // data bytes behind the frame's 2-byte header
    uint8_t type = 0;
    const unsigned char* data = nullptr;
    UATFISBHeader apdu;
  };

  UATUplinkMessage() = default;
  UATUplinkMessage(const UATUplinkMessage&) = delete;
  UATUplinkMessage& operator=(const UATUplinkMessage&) = delete;

  bool positionValid = false;
  bool utcCoupled = false;
  bool appDataValid = false;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  uint8_t slotId = 0;
  uint8_t tisbSiteId = 0;
  std::vector<InfoFrame> frames;  // at most MAX_FRAMES

  // Reads the DATA_BYTES bytes of `frame`. The walk of the frames stops at padding or at a frame
  // that would run past the application data.
  void decode(const unsigned char* frame);
  std::string describe() const;

  // The dump of one APDU: its header, then its payload as bytes, as reports of DLAC text for the
  // generic text product, and for radar blocks also as bins.
  static std::string describeFisbFrame(const UATFISBHeader& apdu);
  // Bytes as hexadecimal and as characters, 16 a row.
  static std::string describeGenericData(const unsigned char* bytes, unsigned length);

 private:
  void readFrames();
  static std::string describeDlacReports(const UATFISBHeader& apdu);

  UATUplinkPackage bytes;
};

#endif
