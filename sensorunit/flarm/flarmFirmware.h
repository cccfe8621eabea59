#ifndef VANTREL_FLARMFIRMWARE_H
#define VANTREL_FLARMFIRMWARE_H

// FLARM firmware containers (magic AB 23, a table of entry offsets, entries of type 2 holding one
// image each with its platform, version, page size and start address) and the upload of one image
// through the loader protocol.

#include "flarmLoader.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>

// One image of a container; its bytes stay in the container at dataStartOffset.
struct FlarmFirmwareParameter {
  uint16_t entryType = 0;
  uint32_t entryLength = 0;  // from the entry's byte 16 to the end of its data: 268 + dataLength
  uint16_t crc = 0;          // CRC-16/XMODEM of those entryLength bytes
  std::string platformDescriptor;  // upper case
  std::string version;
  std::string extInfo;
  uint32_t uploadStartAddress = 0;
  uint32_t pageSize = 0;
  uint32_t useIV = 0;  // non-zero: the first page-sized block goes ahead as page 0xFFFF
  uint32_t dataStartOffset = 0;
  uint32_t dataLength = 0;
};

namespace flarmfirmware {

constexpr unsigned ENTRY_HEADER = 284;
// The part of the header that entryLength counts.
constexpr unsigned COUNTED_HEADER = 268;
constexpr uint16_t IMAGE_ENTRY = 2;

}  // namespace flarmfirmware

// Appends one descriptor per image entry, in table order. The file is read whole first: a wrong
// magic number, or a table or entry reaching beyond the file, returns false and adds nothing. Entries
// of other types are skipped with a warning.
bool parseFLARMFirmware(std::list<FlarmFirmwareParameter>& entries, const std::string& file);

// The first image for the platform "FLARM2", or null.
FlarmFirmwareParameter* findFLARM2Firmware(std::list<FlarmFirmwareParameter>& entries);

// True when the image can go to a loader: it lies inside the file, its CRC matches and its page size
// is 1 to 255 bytes.
bool checkFlarmFirmwareImage(const FlarmFirmwareParameter& image, const std::string& file);

// Uploads the image: control(true), 500 ms, control(false), synchronisation, the drain, the pages
// each acknowledged, 1 s, the end of the transfer. Any failure, a missing or wrong acknowledgement
// included, ends the upload at once with false and nothing more is sent.
bool executeFlarmUpdate(const FlarmFirmwareParameter& image, const std::string& file,
                        const std::function<bool(bool)>& control, const FlarmLoaderRoute& route);

#endif
