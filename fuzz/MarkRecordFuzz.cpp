// The body of a user mark record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "MarkElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<MarkElement>(data, size);
  return 0;
}
