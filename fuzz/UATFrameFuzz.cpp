// Corrected UAT aircraft messages as they come off the air: the message decoder, its text dump and
// the traffic target made of them, over arbitrary blocks of 0 to 40 bytes.
#include "ADSB978.h"
#include "UATAdsbMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned length = static_cast<unsigned>(size < 40 ? size : 40);
  UATAdsbMessage message;
  message.decode(data, length);
  message.describe();
  TrafficElement target;
  ADSB978::fillTrafficElement(target, data, length);
  return 0;
}
