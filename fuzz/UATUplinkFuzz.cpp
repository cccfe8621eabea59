// Ground uplinks as they come off the air or out of a peer: the uplink decoder with its dumps (DLAC
// reports, byte rows, radar blocks) over the first 432 bytes, and the frame walk and FIS-B reading
// the weather side does over the package as it is, of any length.
#include "UATUplinkMessage.h"
#include "fisbNexrad.h"
#include "uatUplinkFrames.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> block(data, data + (size < UATUplinkMessage::DATA_BYTES ? size : UATUplinkMessage::DATA_BYTES));
  block.resize(UATUplinkMessage::DATA_BYTES, 0);
  UATUplinkMessage message;
  message.decode(block.data());
  message.describe();

  UATUplinkPackage package;
  package.data.assign(data, data + (size < 2048 ? size : 2048));
  if (package.data.size() <= UAT_FIRST_IFRAME) return 0;
  readUATUplinkHeader(package).describe();
  for (unsigned offset = UAT_FIRST_IFRAME; offset < package.data.size(); offset = getNextUATIFrameOffset(offset, package)) {
    if (getUATIFrameType(offset, package) != 0) continue;
    UATFISBHeader header;
    if (!readUATFISBHeader(header, offset, package)) continue;
    header.describe();
    decodeDlac(header.payload, header.length, dlacAlphabetClean);
    describeNexrad(header);
  }
  return 0;
}
