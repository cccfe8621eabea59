// Ground uplinks as they come off the air or out of a peer: the uplink decoder with its dumps (DLAC
// reports, byte rows, radar blocks) over the first 432 bytes, and the frame walk and FIS-B reading
// the weather side does over the package as it is, of any length. The walk moves forward from frame
// to frame, each frame's header inside the package; a FIS-B header read from a frame puts its
// payload inside that frame as the frame's own 9-bit length (read here by hand) bounds it; text is
// cut at its limit; the ground station's position lies on the earth.
#include "FuzzSupport.h"
#include "UATUplinkMessage.h"
#include "fisbNexrad.h"
#include "uatUplinkFrames.h"

#include <cmath>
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
  const UATUplinkHeader uplink = readUATUplinkHeader(package);
  if (uplink.positionValid && (std::fabs(uplink.sitePos.latitude) > 90 || uplink.sitePos.longitude < 0 ||
                               uplink.sitePos.longitude >= 360))
    fuzzFailure("a ground station's position lies off the earth");
  uplink.describe();
  const unsigned char* bytes = package.data.data();
  const size_t packageSize = package.data.size();
  for (unsigned offset = UAT_FIRST_IFRAME; offset < packageSize;) {
    if (getUATIFrameType(offset, package) == 0) {
      UATFISBHeader header;
      if (readUATFISBHeader(header, offset, package)) {
        // The frame: two header bytes, then as many as its 9-bit length says.
        const size_t frameLength = size_t{bytes[offset]} << 1 | bytes[offset + 1] >> 7;
        const unsigned char* frameStart = bytes + offset + 2;
        if (header.payload < frameStart || header.payload + header.length > frameStart + frameLength)
          fuzzFailure("a FIS-B payload lies outside its frame");
        header.describe();
        if (decodeDlac(header.payload, header.length, dlacAlphabetClean).size() > DLAC_TEXT_LIMIT)
          fuzzFailure("a text product is longer than its limit");
        describeNexrad(header);
      }
    }
    const unsigned next = getNextUATIFrameOffset(offset, package);
    if (next <= offset) fuzzFailure("the frame walk does not move forward");
    if (next < packageSize && next + 1 >= packageSize) fuzzFailure("the frame walk stops at a frame without its header");
    offset = next;
  }
  return 0;
}
