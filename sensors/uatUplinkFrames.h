#ifndef VANTREL_UATUPLINKFRAMES_H
#define VANTREL_UATUPLINKFRAMES_H

#include "ChartPosition.h"
#include "UATUplink_Data.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reading UAT ground uplinks: the 8-byte header, the chain of information frames from offset 8, the
// FIS-B APDU header of a type-0 frame, the names and format classes of FIS-B products and DLAC 6-bit
// text. Nothing here reads past a package's bytes.

struct UATUplinkHeader {
  bool positionValid = false;
  bool utcCoupled = false;
  bool appDataValid = false;
  ChartPosition sitePos{0, 0};  // longitude kept in [0, 360)
  int slotId = 0;
  int tisbSiteId = 0;

  std::string describe() const;
};

struct UATFISBHeader {
  uint8_t a_flag = 0, g_flag = 0, p_flag = 0, s_flag = 0;
  uint8_t monthday_valid = 0, seconds_valid = 0;
  uint16_t product_id = 0;
  uint8_t month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
  uint16_t length = 0;                     // payload bytes
  const unsigned char* payload = nullptr;  // inside the package

  std::string describe() const;
};

enum FISBFormat {
  FISB_TEXT,
  FISB_TEXT_GRAPHIC,
  FISB_TEXT_DLAC,
  FISB_GRAPHIC,
  FISB_GRAPHIC_DLAC,
  FISB_PROPRIETARY,
  FISB_DEVELOPMENTAL,
  FISB_UNKNOWN
};
extern const char* const FISBFormatText[8];

// The first information frame of an uplink package.
constexpr unsigned UAT_FIRST_IFRAME = 8;
// What a FIS-B text product is cut to.
constexpr size_t DLAC_TEXT_LIMIT = 1023;

// Reads bytes 0..7; the caller makes sure they exist.
UATUplinkHeader readUATUplinkHeader(const UATUplinkPackage& package);
// The 9-bit frame length at `offset`, 0 when the header is not inside the package.
unsigned getUATIFrameLength(unsigned offset, const UATUplinkPackage& package);
// The frame type at `offset`, 1 (not FIS-B) when the header is not inside the package.
unsigned getUATIFrameType(unsigned offset, const UATUplinkPackage& package);
// The frame after the one at `offset`, or the package length when none follows.
unsigned getNextUATIFrameOffset(unsigned offset, const UATUplinkPackage& package);
// Reads the APDU header of the type-0 frame at `offset`; false, with nothing written, when the frame
// cannot hold it.
bool readUATFISBHeader(UATFISBHeader& header, unsigned offset, const UATUplinkPackage& package);

const char* getFISBProductName(int productId);
FISBFormat getFISBProductFormat(int productId);

// The alphabet received text products are decoded with: end-of-text, code 27 and record separators
// become blanks.
extern const char* const dlacAlphabetClean;
// DLAC text: four 6-bit codes in every three bytes; code 28 is followed by a count of blanks. The
// text is cut at `limit` characters, however far the blanks would expand it.
std::string decodeDlac(const unsigned char* data, size_t length, const char* alphabet,
                       size_t limit = DLAC_TEXT_LIMIT);

#endif
