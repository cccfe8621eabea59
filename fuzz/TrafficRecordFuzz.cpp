// The traffic record: any number of targets, and remainders that end within one.
#include "RecordFuzzHarness.h"
#include "Traffic_Data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRecordBody([] { return new Traffic_Data(); }, data, size);
  return 0;
}
