/*
 * Reads image descriptors out of a firmware container held in memory and uploads one image through
 * the loader functions. The descriptors hold offsets instead of image bytes, so checking and
 * uploading need the same file string that was parsed. executeFlarmUpdate repeats the image check
 * itself, then drives control, synchronises, drains and sends page by page, stopping at the first
 * failure.
 */
#include "flarmFirmware.h"

#include "diagnostics.h"
#include "stringUtils.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kFlarmContainerMagic[2] = {0xAB, 0x23};

// Puts a number together from its bytes, least significant first, whatever the host's byte order:
// 10 01 00 00 gives 0x0110, which is 272. The range is not checked here, so callers compare the
// offset with the file's size first.
template <typename T>
T readFlarmContainerNumber(const std::string& file, uint64_t offset) {
  T value = 0;
  for (unsigned i = 0; i < sizeof(T); ++i) {
    value = static_cast<T>(value | (static_cast<T>(static_cast<uint8_t>(file[offset + i])) << (8 * i)));
  }
  return value;
}

// A text field ends at its first zero byte, or at the field's end.
std::string readFlarmContainerText(const std::string& file, uint64_t offset, size_t width) {
  const char* start = file.data() + offset;
  const void* zero = std::memchr(start, 0, width);
  return std::string(start, zero ? static_cast<const char*>(zero) - start : width);
}

// The image entry at offset, checked against the file's size first.
bool readFlarmImageEntry(const std::string& file, uint64_t offset, FlarmFirmwareParameter& image) {
  // The offset is 64 bits wide, so adding the header to a 32-bit table value cannot wrap. Past
  // this test every fixed field can be read.
  if (offset + flarmfirmware::ENTRY_HEADER > file.size()) return false;
  image.entryType = flarmfirmware::IMAGE_ENTRY;
  image.entryLength = readFlarmContainerNumber<uint32_t>(file, offset + 2);
  // A smaller length would make the subtraction for dataLength wrap round to a huge number.
  if (image.entryLength < flarmfirmware::COUNTED_HEADER) return false;
  // The counted length starts at byte 16 of the entry. An entry at 100 with 1000 data bytes has
  // length 1268 and needs a file of 1384 bytes; its data starts at 384.
  if (offset + 16 + uint64_t{image.entryLength} > file.size()) return false;
  image.crc = readFlarmContainerNumber<uint16_t>(file, offset + 6);
  image.platformDescriptor = convertStringToUpper(readFlarmContainerText(file, offset + 16, 32));
  image.version = readFlarmContainerText(file, offset + 48, 32);
  image.extInfo = readFlarmContainerText(file, offset + 80, 128);
  image.uploadStartAddress = readFlarmContainerNumber<uint32_t>(file, offset + 208);
  image.pageSize = readFlarmContainerNumber<uint32_t>(file, offset + 212);
  image.useIV = readFlarmContainerNumber<uint32_t>(file, offset + 216);
  image.dataStartOffset = static_cast<uint32_t>(offset + flarmfirmware::ENTRY_HEADER);
  image.dataLength = image.entryLength - flarmfirmware::COUNTED_HEADER;
  return true;
}

// The lower bound on the start matters as well: the CRC check steps back from it by COUNTED_HEADER
// bytes and must not land before the file.
bool flarmImageInsideFile(const FlarmFirmwareParameter& image, const std::string& file) {
  return uint64_t{image.dataStartOffset} + image.dataLength <= file.size() &&
         image.dataStartOffset >= flarmfirmware::ENTRY_HEADER;
}

}  // namespace

bool parseFLARMFirmware(std::list<FlarmFirmwareParameter>& entries, const std::string& file) {
  if (file.size() < 4 || std::memcmp(file.data(), kFlarmContainerMagic, 2) != 0) {
    diag("Invalid file descriptor.\n");
    return false;
  }
  const uint16_t count = readFlarmContainerNumber<uint16_t>(file, 2);
  // Four bytes of magic and count, then four per entry: three entries need at least 16 bytes.
  if (4 + 4 * uint64_t{count} > file.size()) {
    diag("The FLARM container's entry table runs beyond the file\n");
    return false;
  }
  // Descriptors gather in a list of their own, so a bad entry late in the table leaves the
  // caller's list as it was.
  std::list<FlarmFirmwareParameter> read;
  for (unsigned i = 0; i < count; ++i) {
    const uint64_t offset = readFlarmContainerNumber<uint32_t>(file, 4 + 4 * uint64_t{i});
    // Only the type field has to be inside the file at this point, because an entry of another
    // type is skipped without reading further.
    if (offset + 2 > file.size()) {
      diag("The FLARM container's entry %u lies beyond the file\n", i);
      return false;
    }
    const uint16_t type = readFlarmContainerNumber<uint16_t>(file, offset);
    if (type != flarmfirmware::IMAGE_ENTRY) {
      diag("Warning. Unknown entry type: %u. Currently only supporting 2 => entry omitted.\n", unsigned{type});
      continue;
    }
    FlarmFirmwareParameter image;
    if (!readFlarmImageEntry(file, offset, image)) {
      diag("The FLARM container's image %u runs beyond the file\n", i);
      return false;
    }
    read.push_back(image);
  }
  entries.splice(entries.end(), read);
  return true;
}

FlarmFirmwareParameter* findFLARM2Firmware(std::list<FlarmFirmwareParameter>& entries) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [](const FlarmFirmwareParameter& image) { return image.platformDescriptor == "FLARM2"; });
  // The pointer leads into the caller's list and holds only while that element stays there.
  return found == entries.end() ? nullptr : &*found;
}

bool checkFlarmFirmwareImage(const FlarmFirmwareParameter& image, const std::string& file) {
  // Zero would divide by zero in the page number and keep the upload loop from advancing.
  if (image.pageSize == 0 || image.pageSize > flarmloader::MAX_PAGE_SIZE) {
    diag("FLARM image with an unusable page size of %u bytes\n", image.pageSize);
    return false;
  }
  if (!flarmImageInsideFile(image, file)) {
    diag("FLARM image beyond the file's end\n");
    return false;
  }
  // The CRC covers the counted header as well as the data, so it starts 268 bytes before the data,
  // at the entry's byte 16.
  const auto* counted = reinterpret_cast<const uint8_t*>(file.data()) + image.dataStartOffset -
                        flarmfirmware::COUNTED_HEADER;
  const uint16_t crc = updateFlarmCRC(0, counted, flarmfirmware::COUNTED_HEADER + image.dataLength);
  if (crc != image.crc) {
    diag("FLARM image CRC %04X, stored %04X\n", unsigned{crc}, unsigned{image.crc});
    return false;
  }
  return true;
}

bool executeFlarmUpdate(const FlarmFirmwareParameter& image, const std::string& file,
                        const std::function<bool(bool)>& control, const FlarmLoaderRoute& route) {
  // Checked before control or the route is used, so an unusable image causes no traffic at all.
  if (!checkFlarmFirmwareImage(image, file)) return false;
  if (!control(true) || !route.pause(500) || !control(false)) return false;
  if (!syncFlarm(route)) return false;
  // waitForFlarmPageAck judges the first byte it gets, so text left over from the synchronisation
  // would be taken as the answer to the first page.
  readAllFlarmData(route);
  auto page = static_cast<uint16_t>(image.uploadStartAddress / image.pageSize);
  const auto* data = reinterpret_cast<const uint8_t*>(file.data()) + image.dataStartOffset;
  for (uint32_t p = 0; p < image.dataLength; p += image.pageSize) {
    const unsigned count = std::min(image.dataLength - p, image.pageSize);
    // The initialisation vector takes the first block but no page number. With 300 data bytes,
    // pages of 128 and useIV set, the blocks are 128 bytes as 0xFFFF, 128 as the start page and 44
    // as the page after it.
    const bool initialisationVector = p == 0 && image.useIV != 0;
    const uint16_t number = initialisationVector ? flarmloader::IV_PAGE : page;
    if (!sendFlarmPage(number, data + p, count, image.pageSize, route.send)) return false;
    if (!initialisationVector) ++page;
    if (!waitForFlarmPageAck(route)) {
      diag("FLARM page %u was not acknowledged: upload abandoned\n", unsigned{number});
      return false;
    }
    if (!route.pause(100)) return false;
  }
  if (!route.pause(1000)) return false;
  // Sent as it stands, not through the escaping writer: a doubled escape byte would read as data
  // instead of a command.
  const uint8_t end[2] = {flarmloader::ESCAPE, flarmloader::TRANSFER_END};
  route.send(end, 2);
  return true;
}
