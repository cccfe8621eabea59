// The radar record: radar and obstacle counts inside the body.
#include "RadarData.h"
#include "RecordFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRecordBody([] { return new RadarData(); }, data, size);
  return 0;
}
