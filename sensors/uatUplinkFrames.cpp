/*
 * Takes an uplink package apart by bit positions. A caller can start at UAT_FIRST_IFRAME and step
 * with getNextUATIFrameOffset until it returns the package length, reading each frame's type on
 * the way; readUATFISBHeader then yields the product number, which selects name and format, and
 * the payload. Offsets point at a frame's two-byte header, and frame lengths do not count those
 * two bytes. The payload pointer refers into the package, so the package must stay alive and
 * unchanged while the header is used.
 */
#include "uatUplinkFrames.h"

#include "diagnostics.h"

#include <algorithm>
#include <cstdio>

// Indexed by FISBFormat, so the order must follow the enum.
const char* const FISBFormatText[8] = {"FISB_TEXT",         "FISB_TEXT_GRAPHIC", "FISB_TEXT_DLAC",
                                       "FISB_GRAPHIC",      "FISB_GRAPHIC_DLAC", "FISB_PROPRIETARY",
                                       "FISB_DEVELOPMENTAL", "FISB_UNKNOWN"};

// Indexed by the six-bit code, so it needs 64 characters: code 1 is A, 26 is Z and 48 is the digit
// 0. The tab at 28 only holds its place, since decodeDlac takes that code as the escape.
const char* const dlacAlphabetClean =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ \t \n| !\"#$%&'()*+,-./0123456789:;<=>?";

namespace {

constexpr int kDlacTabEscape = 28;

struct FisbProductRange {
  int first, last;
  const char* name;
};

// Searched from the top with both ends of a range included. Names and formats are separate tables,
// so a new product needs an entry here and in kFisbProductFormats.
const FisbProductRange kFisbProductNames[] = {
    {0, 0, "METAR and SPECI"},
    {20, 20, "METAR and SPECI"},
    {1, 1, "TAF and Amended TAF"},
    {21, 21, "TAF and Amended TAF"},
    {2, 2, "SIGMET"},
    {22, 22, "SIGMET"},
    {3, 3, "Convective SIGMET"},
    {23, 23, "Convective SIGMET"},
    {4, 4, "AIRMET"},
    {24, 24, "AIRMET"},
    {5, 5, "PIREP"},
    {25, 25, "PIREP"},
    {6, 6, "AWW"},
    {26, 26, "AWW"},
    {7, 7, "Winds and Temperatures Aloft"},
    {27, 27, "Winds and Temperatures Aloft"},
    {8, 8, "NOTAM (Including TFRs) and Service Status"},
    {9, 9, "Aerodrome and Airspace \xE2\x80\x93 D-ATIS"},
    {10, 10, "Aerodrome and Airspace - TWIP"},
    {11, 11, "Aerodrome and Airspace - AIRMET"},
    {12, 12, "Aerodrome and Airspace - SIGMET/Convective SIGMET"},
    {13, 13, "Aerodrome and Airspace - SUA Status"},
    {51, 51, "National NEXRAD, Type 0 - 4 level"},
    {52, 52, "National NEXRAD, Type 1 - 8 level (quasi 6-level VIP)"},
    {53, 53, "National NEXRAD, Type 2 - 8 level"},
    {54, 54, "National NEXRAD, Type 3 - 16 level"},
    {55, 55, "Regional NEXRAD, Type 0 - low dynamic range"},
    {56, 56, "Regional NEXRAD, Type 1 - 8 level (quasi 6-level VIP)"},
    {57, 57, "Regional NEXRAD, Type 2 - 8 level"},
    {58, 58, "Regional NEXRAD, Type 3 - 16 level"},
    {59, 59, "Individual NEXRAD, Type 0 - low dynamic range"},
    {60, 60, "Individual NEXRAD, Type 1 - 8 level (quasi 6-level VIP)"},
    {61, 61, "Individual NEXRAD, Type 2 - 8 level"},
    {62, 62, "Individual NEXRAD, Type 3 - 16 level"},
    {63, 63, "Global Block Representation - Regional NEXRAD, Type 4 \xE2\x80\x93 8 level"},
    {64, 64, "Global Block Representation - CONUS NEXRAD, Type 4 - 8 level"},
    {81, 81, "Radar echo tops graphic, scheme 1: 16-level"},
    {82, 82, "Radar echo tops graphic, scheme 2: 8-level"},
    {83, 83, "Storm tops and velocity"},
    {101, 101, "Lightning strike type 1 (pixel level)"},
    {102, 102, "Lightning strike type 2 (grid element level)"},
    {151, 151, "Point phenomena, vector format"},
    {201, 201, "Surface conditions/winter precipitation graphic"},
    {202, 202, "Surface weather systems"},
    {254, 254, "AIRMET, SIGMET: Bitmap encoding"},
    {351, 351, "System Time"},
    {352, 352, "Operational Status"},
    {353, 353, "Ground Station Status"},
    {401, 401, "Generic Raster Scan Data Product APDU Payload Format Type 1"},
    {402, 402, "Generic Textual Data Product APDU Payload Format Type 1"},
    {411, 411, "Generic Textual Data Product APDU Payload Format Type 1"},
    {403, 403, "Generic Vector Data Product APDU Payload Format Type 1"},
    {404, 404, "Generic Symbolic Product APDU Payload Format Type 1"},
    {412, 412, "Generic Symbolic Product APDU Payload Format Type 1"},
    {405, 405, "Generic Textual Data Product APDU Payload Format Type 2"},
    {413, 413, "Generic Textual Data Product APDU Payload Format Type 2"},
    {600, 600, "FISDL Products \xE2\x80\x93 Proprietary Encoding"},
    {2000, 2000, "FAA/FIS-B Product 1 \xE2\x80\x93 Developmental"},
    {2001, 2001, "FAA/FIS-B Product 2 \xE2\x80\x93 Developmental"},
    {2002, 2002, "FAA/FIS-B Product 3 \xE2\x80\x93 Developmental"},
    {2003, 2003, "FAA/FIS-B Product 4 \xE2\x80\x93 Developmental"},
    {2004, 2004, "WSI Products - Proprietary Encoding"},
    {2005, 2005, "WSI Developmental Products"},
};

struct FisbFormatRange {
  int first, last;
  FISBFormat format;
};

const FisbFormatRange kFisbProductFormats[] = {
    {0, 7, FISB_TEXT},           {351, 353, FISB_TEXT},         {402, 402, FISB_TEXT},
    {405, 405, FISB_TEXT},       {8, 13, FISB_TEXT_GRAPHIC},    {20, 27, FISB_TEXT_DLAC},
    {411, 411, FISB_TEXT_DLAC},  {413, 413, FISB_TEXT_DLAC},    {51, 64, FISB_GRAPHIC},
    {81, 83, FISB_GRAPHIC},      {101, 102, FISB_GRAPHIC},      {151, 151, FISB_GRAPHIC},
    {201, 202, FISB_GRAPHIC},    {254, 254, FISB_GRAPHIC},      {401, 401, FISB_GRAPHIC},
    {403, 404, FISB_GRAPHIC},    {412, 412, FISB_GRAPHIC_DLAC}, {600, 600, FISB_PROPRIETARY},
    {2004, 2004, FISB_PROPRIETARY}, {2000, 2003, FISB_DEVELOPMENTAL}, {2005, 2005, FISB_DEVELOPMENTAL},
};

const unsigned char* uatBytesOf(const UATUplinkPackage& package) { return package.data.data(); }
unsigned uatLengthOf(const UATUplinkPackage& package) { return static_cast<unsigned>(package.data.size()); }

// `count` bits starting at bit `first` of `bytes` (bit 0 the top bit of byte 0).
unsigned uatBitsOf(const unsigned char* bytes, unsigned first, unsigned count) {
  unsigned value = 0;
  // Bits are appended highest first, so a field may cross byte borders. The result holds at most
  // 32 bits.
  for (unsigned k = first; k < first + count; ++k) value = value << 1 | ((bytes[k / 8] >> (7 - k % 8)) & 1);
  return value;
}

}  // namespace

UATUplinkHeader readUATUplinkHeader(const UATUplinkPackage& package) {
  const unsigned char* b = uatBytesOf(package);
  UATUplinkHeader header;
  // 23 bits in steps of 1/2^24 of a circle cover 0 to just under 180 degrees. Southern latitudes
  // arrive with 180 added: 170 means -10.
  double latitude = uatBitsOf(b, 0, 23) * 360.0 / 16777216.0;
  if (latitude > 90) latitude -= 180;
  header.sitePos = {uatBitsOf(b, 23, 24) * 360.0 / 16777216.0, latitude};
  // Latitude and longitude fill bits 0 to 46, which leaves the lowest bit of byte 5 for this flag.
  header.positionValid = b[5] & 1;
  header.utcCoupled = (b[6] & 0x80) != 0;
  header.appDataValid = (b[6] & 0x20) != 0;
  header.slotId = b[6] & 0x1f;
  header.tisbSiteId = b[7] >> 4;
  return header;
}

unsigned getUATIFrameLength(unsigned offset, const UATUplinkPackage& package) {
  if (offset + 1 >= uatLengthOf(package)) return 0;
  const unsigned char* b = uatBytesOf(package);
  // The length is byte 0 and the top bit of byte 1: 0x02 0x80 gives 5.
  return static_cast<unsigned>(b[offset]) << 1 | b[offset + 1] >> 7;
}

unsigned getUATIFrameType(unsigned offset, const UATUplinkPackage& package) {
  if (offset + 1 >= uatLengthOf(package)) return 1;
  return uatBytesOf(package)[offset + 1] & 0x0f;
}

unsigned getNextUATIFrameOffset(unsigned offset, const UATUplinkPackage& package) {
  const unsigned length = uatLengthOf(package);
  // A frame at 8 with length 10 has its header in bytes 8 and 9 and its data in 10 to 19. end is
  // then 18, and the next header starts at end + 2 = 20.
  const unsigned end = offset + 1 < length ? offset + getUATIFrameLength(offset, package) : offset;
  // The next frame needs its two header bytes and at least one data byte, end + 4, inside the
  // package; otherwise the chain is over.
  if (end + 4 >= length) return length;
  // A zero length marks the end of the chain, and the rest of the package is skipped.
  return getUATIFrameLength(end + 2, package) != 0 ? end + 2 : length;
}

bool readUATFISBHeader(UATFISBHeader& header, unsigned offset, const UATUplinkPackage& package) {
  const unsigned length = uatLengthOf(package);
  // Testing for fewer than two bytes first keeps the unsigned length - 2 from wrapping round.
  if (length < 2 || offset > length - 2) {
    diagError("currentIFrameOffset at end of package.\n");
    return false;
  }
  const unsigned n = getUATIFrameLength(offset, package);
  // The shortest APDU header has 28 bits, 17 of flags, product and option and 11 of time, and so
  // fills four bytes.
  if (n <= 3) return false;
  if (length - offset - 2 < n) {
    diagError("IFrame length > remaining uat uplink package length.\n");
    return false;
  }
  const unsigned char* p = uatBytesOf(package) + offset + 2;
  // The time option: 0 is hours and minutes, 1 adds seconds, 2 adds month and day, 3 adds both.
  const unsigned option = uatBitsOf(p, 15, 2);
  // Seconds bring the header to 34 bits and the date to 37, five bytes each; both together make 43
  // bits, six bytes. This last length check stands before the first write, so a rejected frame
  // leaves the caller's header untouched.
  if (((option == 1 || option == 2) && n == 4) || (option == 3 && n <= 5)) return false;

  header.a_flag = p[0] >> 7;
  header.g_flag = (p[0] >> 6) & 1;
  header.p_flag = (p[0] >> 5) & 1;
  // The eleven bits are the low five of byte 0 and the high six of byte 1: with those five zero, a
  // byte 1 of 0xFC gives product 63.
  header.product_id = static_cast<uint16_t>(uatBitsOf(p, 3, 11));
  header.s_flag = (p[1] >> 1) & 1;
  // The time fields start at bit 17, and each optional one moves those after it.
  unsigned bit = 17;
  header.monthday_valid = option >= 2;
  header.seconds_valid = option == 1 || option == 3;
  // Without a date, month and day keep what the caller's header held, so the valid flag has to be
  // asked first; the same goes for the seconds below.
  if (header.monthday_valid) {
    header.month = static_cast<uint8_t>(uatBitsOf(p, bit, 4));
    header.day = static_cast<uint8_t>(uatBitsOf(p, bit + 4, 5));
    bit += 9;
  }
  header.hours = static_cast<uint8_t>(uatBitsOf(p, bit, 5));
  header.minutes = static_cast<uint8_t>(uatBitsOf(p, bit + 5, 6));
  bit += 11;
  if (header.seconds_valid) {
    header.seconds = static_cast<uint8_t>(uatBitsOf(p, bit, 6));
    bit += 6;
  }
  // The payload starts at the next whole byte: 28 bits round up to 4 bytes, 43 to 6. The checks
  // above ensure n is at least this size, so the subtraction cannot wrap.
  const unsigned size = (bit + 7) / 8;
  header.payload = p + size;
  header.length = static_cast<uint16_t>(n - size);
  return true;
}

const char* getFISBProductName(int productId) {
  for (const FisbProductRange& range : kFisbProductNames) {
    if (productId >= range.first && productId <= range.last) return range.name;
  }
  return "unknown";
}

FISBFormat getFISBProductFormat(int productId) {
  for (const FisbFormatRange& range : kFisbProductFormats) {
    if (productId >= range.first && productId <= range.last) return range.format;
  }
  return FISB_UNKNOWN;
}

std::string decodeDlac(const unsigned char* data, size_t length, const char* alphabet, size_t limit) {
  std::string text;
  bool countFollows = false;
  // Bits that do not fill a whole code are dropped: four bytes give five codes and leave two bits.
  const size_t codes = length * 8 / 6;
  for (size_t k = 0; k < codes && text.size() < limit; ++k) {
    const unsigned code = uatBitsOf(data, static_cast<unsigned>(6 * k), 6);
    // The code after an escape is a plain number, even if it is 28 itself. Codes 1, 28, 3, 2 give
    // A, three blanks and B; a count of 0 adds nothing.
    if (countFollows) {
      // One count can add up to 63 blanks, so it is cut to the room left under the limit.
      text.append(std::min<size_t>(code, limit - text.size()), ' ');
      countFollows = false;
    } else if (code == kDlacTabEscape) {
      countFollows = true;
    } else {
      // Codes run to 63, so the caller's alphabet must have at least 64 characters.
      text += alphabet[code];
    }
  }
  return text;
}

std::string UATUplinkHeader::describe() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "UATUplinkHeader: \npositionValid: %i\nutcCoupled: %i\nappDataValid: %i\nsitePos: %f, %f\nslotId: "
                "%i\ntisbSiteId: %i\n",
                positionValid, utcCoupled, appDataValid, sitePos.longitude, sitePos.latitude, slotId, tisbSiteId);
  return text;
}

std::string UATFISBHeader::describe() const {
  // snprintf ends the text within the buffer, cutting anything longer.
  char text[512];
  std::snprintf(text, sizeof text,
                "UATFISBHeader:\na_flag: %i g_flag: %i p_flag: %i s_flag: %imonthday_valid: %i seconds_valid: "
                "%i\nproduct_id: %i product name: %s format: %s\nmonth: %i day: %i hours: %i minutes: %i seconds: "
                "%i\nlength: %i\n",
                a_flag, g_flag, p_flag, s_flag, monthday_valid, seconds_valid, product_id,
                getFISBProductName(product_id), FISBFormatText[getFISBProductFormat(product_id)], month, day, hours,
                minutes, seconds, length);
  return text;
}
