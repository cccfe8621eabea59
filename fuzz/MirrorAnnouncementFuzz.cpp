// A datagram on the mirror announcement port, made from the input by the first byte's choice: the
// announcement with its terminator and any bytes after it announces; the text followed by any other
// byte, or with one of its bytes changed, or only a part of it, does not. A mirror is taken from
// whoever sends an announcement, so a judge that takes a near miss, or reads past the datagram,
// hands the downloads to any sender.
#include "FuzzSupport.h"
#include "mirrorAnnouncement.h"

#include <algorithm>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string text(kMirrorAnnouncement);
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string datagram;
  bool announces = false;
  switch (data[0] % 4) {
    case 0:
      datagram = text + '\0' + rest;
      announces = true;
      break;
    case 1:
      datagram = text + static_cast<char>(data[1] == 0 ? 1 : data[1]) + rest;
      break;
    case 2: {
      datagram = text + rest;
      const size_t changed = data[1] % text.size();
      datagram[changed] = static_cast<char>(datagram[changed] ^ (data[0] | 4));
      break;
    }
    default: datagram = text.substr(0, data[1] % text.size()); break;
  }
  // Exactly as long as the datagram: a reader looking past it shows to the sanitizer.
  const std::unique_ptr<char[]> bytes(new char[datagram.size()]);
  std::copy(datagram.begin(), datagram.end(), bytes.get());
  if (isMirrorAnnouncement(bytes.get(), datagram.size()) != announces)
    fuzzFailure(announces ? "an announcement is not taken" : "a datagram that is no announcement is taken");
  return 0;
}
