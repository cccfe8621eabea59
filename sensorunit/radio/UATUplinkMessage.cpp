/*
 * Splits a ground uplink into its station header and information frames, and renders them as text.
 * decode copies the bytes, reads the header and, when the application data is marked valid, lets
 * readFrames walk the frames. The data pointers in the frames refer to that copy, so they hold
 * only until the next decode. describe sends frames with a readable FIS-B header to
 * describeFisbFrame and other non-empty ones to describeGenericData.
 */
#include "UATUplinkMessage.h"

#include "appendFormatted.h"
#include "fisbNexrad.h"

#include <algorithm>

namespace {

constexpr int kGenericTextProduct = 413;
constexpr size_t kGenericDataRow = 16;
const char* const kGenericDataIndent = "                    ";

// Indexed by the result of getFISBProductFormat without a check, so that must stay within 0 to 7.
const char* const kFisbFormatWords[8] = {"Text",    "Text/Graphic", "Text (DLAC)",   "Graphic",
                                         "Graphic (DLAC)", "Proprietary", "Developmental", "unknown"};

// The DLAC alphabet as sent: end-of-text 0x03, code 27 0x1A, record separator 0x1E (code 28, the
// blank-count escape, is never looked up).
const char kDlacAlphabetAsSent[] =
    "\x03"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x1A\t\x1E\n| !\"#$%&'()*+,-./0123456789:;<=>?";
// This and the separator must equal the characters the alphabet holds for codes 0 and 29, since
// describeDlacReports searches the decoded text for them.
constexpr char kDlacEndOfText = '\x03';
constexpr char kDlacRecordSeparator = '\x1E';

std::string infoFrameTypeName(unsigned type) {
  if (type == 0) return "FIS-B APDU";
  if (type == 1) return "Reserved for Developmental Use";
  if (type == 15) return "TIS-B/ADS-R Service Status";
  return "Reserved for Future Use (" + std::to_string(type) + ")";
}

// One report: up to three leading words (type, location, time), each only when a blank follows it,
// then the rest as its text.
void appendDlacReport(std::string& text, const std::string& report) {
  static const char* const labels[] = {" Report type:       %s\n", " Report location:   %s\n",
                                       " Report time:       %s\n"};
  size_t start = 0;
  // "METAR KJFK 121851Z AUTO" fills all three labels and leaves "AUTO" as text; "A B" gives only
  // the type "A" and the text "B", as no blank follows the second word.
  for (const char* label : labels) {
    const size_t blank = report.find(' ', start);
    if (blank == std::string::npos) break;
    appendFormatted(text, label, report.substr(start, blank - start).c_str());
    start = blank + 1;
  }
  text += " Text:\n" + report.substr(start) + "\n";
}

}  // namespace

void UATUplinkMessage::decode(const unsigned char* frame) {
  // No length is passed in, so the caller must supply all 432 bytes.
  bytes.data.assign(frame, frame + DATA_BYTES);
  const UATUplinkHeader header = readUATUplinkHeader(bytes);
  positionValid = header.positionValid;
  utcCoupled = header.utcCoupled;
  appDataValid = header.appDataValid;
  latitude = header.sitePos.latitude;
  // Brings the longitude into the signed range: 270 becomes -90.
  longitude = header.sitePos.longitude > 180 ? header.sitePos.longitude - 360 : header.sitePos.longitude;
  slotId = static_cast<uint8_t>(header.slotId);
  tisbSiteId = static_cast<uint8_t>(header.tisbSiteId);
  // Cleared even when the application data is not valid, so that frames of an earlier message do
  // not remain.
  frames.clear();
  if (appDataValid) readFrames();
}

void UATUplinkMessage::readFrames() {
  unsigned offset = UAT_FIRST_IFRAME;
  // The 2-byte header must lie inside the data before it is read; at offset 430 only a frame of
  // length 0 still fits.
  while (frames.size() < MAX_FRAMES && offset + 2 <= DATA_BYTES) {
    InfoFrame frame;
    frame.length = static_cast<uint16_t>(getUATIFrameLength(offset, bytes));
    frame.type = static_cast<uint8_t>(getUATIFrameType(offset, bytes));
    // Length 0 ends the walk only together with type 0. With another type the empty frame is kept
    // and the walk moves on by 2 bytes.
    if (offset + 2 + frame.length > DATA_BYTES || (frame.length == 0 && frame.type == 0)) return;
    frame.data = bytes.data.data() + offset + 2;
    // The reader refuses, writing nothing, a frame too short for its time option.
    if (frame.type == 0) frame.isFisb = readUATFISBHeader(frame.apdu, offset, bytes);
    frames.push_back(frame);
    offset += frame.length + 2u;
  }
}

std::string UATUplinkMessage::describe() const {
  const char* doubt = positionValid ? "" : " (possibly invalid)";
  std::string text = "UPLINK:\n";
  appendFormatted(text, " Site Latitude:     %+.4f%s\n Site Longitude:    %+.4f%s\n", latitude, doubt, longitude,
                  doubt);
  appendFormatted(text, " UTC coupled:       %s\n Slot ID:           %u\n TIS-B Site ID:     %u\n",
                  utcCoupled ? "yes" : "no", slotId, tisbSiteId);
  if (!appDataValid) return text;
  for (const InfoFrame& frame : frames) {
    appendFormatted(text, "INFORMATION FRAME:\n Length:            %u bytes\n Type:              %u (%s)\n",
                    frame.length, frame.type, infoFrameTypeName(frame.type).c_str());
    if (frame.length == 0) continue;
    // A type 0 frame whose APDU header was refused has isFisb false, so it is dumped as plain
    // bytes.
    text += frame.isFisb ? describeFisbFrame(frame.apdu) : describeGenericData(frame.data, frame.length);
  }
  return text;
}

std::string UATUplinkMessage::describeFisbFrame(const UATFISBHeader& apdu) {
  std::string text;
  appendFormatted(text, "FIS-B:\n Flags:             %s%s%s%s\n Product ID:        %u (%s) - %s\n",
                  apdu.a_flag ? "A" : "", apdu.g_flag ? "G" : "", apdu.p_flag ? "P" : "", apdu.s_flag ? "S" : "",
                  apdu.product_id, getFISBProductName(apdu.product_id),
                  kFisbFormatWords[getFISBProductFormat(apdu.product_id)]);
  text += " Product time:      ";
  if (apdu.monthday_valid) appendFormatted(text, "%u/%u ", apdu.month, apdu.day);
  appendFormatted(text, "%02u:%02u", apdu.hours, apdu.minutes);
  if (apdu.seconds_valid) appendFormatted(text, ":%02u", apdu.seconds);
  text += "\n";
  // Text products return here and get no hexadecimal dump.
  if (apdu.product_id == kGenericTextProduct) return text + describeDlacReports(apdu);
  return text + describeGenericData(apdu.payload, apdu.length) + describeNexrad(apdu);
}

std::string UATUplinkMessage::describeDlacReports(const UATFISBHeader& apdu) {
  const std::string dlac = decodeDlac(apdu.payload, apdu.length, kDlacAlphabetAsSent);
  std::string text;
  size_t start = 0;
  while (start < dlac.size()) {
    // Separators are used up first, then end-of-text marks, then the end of the string. For "A B",
    // separator, "C" and two end marks, the pieces are "A B", "C" and an empty one, which is
    // skipped.
    size_t end = dlac.find(kDlacRecordSeparator, start);
    if (end == std::string::npos) end = dlac.find(kDlacEndOfText, start);
    if (end == std::string::npos) end = dlac.size();
    if (end > start) appendDlacReport(text, dlac.substr(start, end - start));
    start = end + 1;
  }
  return text;
}

std::string UATUplinkMessage::describeGenericData(const unsigned char* bytes, unsigned length) {
  std::string text = " Data:              ";
  if (length == 0) return text + "\n";
  for (size_t row = 0; row < length; row += kGenericDataRow) {
    if (row > 0) text += kGenericDataIndent;
    const size_t count = std::min<size_t>(kGenericDataRow, length - row);
    for (size_t k = 0; k < kGenericDataRow; ++k) {
      // Blanks stand in for the missing bytes of a short row, so the characters line up: 18 bytes
      // make one full row and one with 2 bytes and 14 gaps.
      if (k < count) appendFormatted(text, "%02X ", bytes[row + k]);
      else text += "   ";
    }
    for (size_t k = 0; k < count; ++k) {
      const unsigned char c = bytes[row + k];
      text += c >= 0x20 && c <= 0x7e ? static_cast<char>(c) : '.';
    }
    text += "\n";
  }
  return text;
}
