// The GNSS fix: 128 bytes of any pattern, and its texts from whatever the fields then hold.
#include "GPS_Data.h"
#include "RecordFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRecordBody([] { return new GPS_Data(); }, data, size);
  return 0;
}
