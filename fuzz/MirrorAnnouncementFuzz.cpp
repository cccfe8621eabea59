// A datagram on the mirror announcement port: only the announcement text, alone or followed by a
// NUL byte, announces.
#include "FuzzSupport.h"
#include "mirrorAnnouncement.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const size_t textLength = sizeof kMirrorAnnouncement - 1;
  const bool expected = size >= textLength && std::memcmp(bytes, kMirrorAnnouncement, textLength) == 0 &&
                        (size == textLength || bytes[textLength] == '\0');
  if (isMirrorAnnouncement(bytes, size) != expected) fuzzFailure("an announcement is judged wrongly");
  return 0;
}
