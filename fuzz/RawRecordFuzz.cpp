// The raw inertial record: lengths inside the body that may lie about the body.
#include "Raw_Data.h"
#include "RecordFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRecordBody([] { return new Raw_Data(); }, data, size);
  return 0;
}
