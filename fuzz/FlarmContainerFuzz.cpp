// FLARM firmware containers: any file reads as a list of images that lie inside it, or is refused
// whole; an image the check passes can be cut into pages that fit a frame.
#include "flarmFirmware.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::list<FlarmFirmwareParameter> entries;
  if (!parseFLARMFirmware(entries, file)) {
    if (!entries.empty()) fuzzFailure("a refused container added images");
    return 0;
  }
  for (const FlarmFirmwareParameter& image : entries) {
    if (uint64_t{image.dataStartOffset} + image.dataLength > size) fuzzFailure("an image beyond the file");
    if (image.platformDescriptor.size() > 32 || image.version.size() > 32 || image.extInfo.size() > 128)
      fuzzFailure("a text beyond its field");
    if (checkFlarmFirmwareImage(image, file) && (image.pageSize == 0 || image.pageSize > flarmloader::MAX_PAGE_SIZE))
      fuzzFailure("an image passed with a page size no frame holds");
  }
  findFLARM2Firmware(entries);
  return 0;
}
